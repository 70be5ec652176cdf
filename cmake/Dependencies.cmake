# System libraries, all from Debian packages listed in scripts/packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# ICU for Unicode case mapping of the game's texts.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
find_package(PNG REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

add_library(courtdash_deps INTERFACE)
target_link_libraries(courtdash_deps INTERFACE
  Threads::Threads SQLite::SQLite3 PkgConfig::SDL2 PkgConfig::BULLET PkgConfig::FREETYPE
  PkgConfig::FONTCONFIG PkgConfig::EPOXY PkgConfig::ICU PNG::PNG nlohmann_json::nlohmann_json)

# NOTE: float-cast-overflow is not part of GCC's "undefined" group; a float converted to an int
# it does not fit is undefined behaviour all the same, so it is asked for by name.
if(COURTDASH_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
