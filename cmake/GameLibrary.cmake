# One static library per game folder: every .cpp beside its CMakeLists belongs to it,
# headers are included as "<folder>/<Name>.hpp".
#
# A library sees its own folder and, through the libraries it DEPENDS on, the folders below
# them, nothing else: its include root (build/include_roots/<folder>/) holds only a link to
# its folder, so an include of a folder above or beside it fails to build.
function(skyshift_game_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()
