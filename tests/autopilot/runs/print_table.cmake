# Prints the table of the autopilot's career runs from the rows each run wrote to ROWS, and
# writes it to OUT.
file(GLOB rows "${ROWS}/*.row")
list(SORT rows)
set(table "| level | mission | vehicle | time | time limit | stars | coins collected |\n|---|---|---|---|---|---|---|\n")
foreach(row IN LISTS rows)
  file(READ "${row}" line)
  string(APPEND table "${line}")
endforeach()
file(WRITE "${OUT}" "${table}")
message("${table}")
