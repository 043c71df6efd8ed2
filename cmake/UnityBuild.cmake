# SKYSHIFT_UNITY_BUILD=ON compiles the game's libraries in batches of source files (CMake's unity
# builds): the headers every file includes (JSON, logging, Bullet, glm) are parsed and their
# templates compiled once a batch instead of once a file, which halves a build from nothing.
# For trees built once and thrown away (CI, the sanitizer trees); a tree you keep rebuilding
# is quicker without, as one changed file then recompiles its whole batch. Each test program
# is then one batch of its own (tests/CMakeLists.txt); benchmarks and fuzz targets always build
# file by file.
option(SKYSHIFT_UNITY_BUILD "Compile the game's libraries in batches of source files" OFF)
set(CMAKE_UNITY_BUILD ${SKYSHIFT_UNITY_BUILD})
# 32 files a batch instead of CMake's 8: a quarter less compile time for the game's libraries,
# with enough batches left to keep two or more cores busy.
set(CMAKE_UNITY_BUILD_BATCH_SIZE 32)
