# cmake -DOUTPUT=<file.cpp> -DPICTURES=<a.png;b.png...> -P embed_images.cmake
# Writes OwnImage, which answers the bytes of each picture by the number that names its file.
set(arrays "")
set(cases "")
foreach(picture IN LISTS PICTURES)
  get_filename_component(id ${picture} NAME_WE)
  file(READ ${picture} bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(APPEND arrays "constexpr BYTE k${id}[] = {${bytes}};\n")
  string(APPEND cases "    case ${id}: return k${id};\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Made from resources/images; do not edit.
#include <span>

#include \"plotra/com.h\"

namespace quor::plotra {
namespace {

${arrays}
}  // namespace

std::span<const BYTE> OwnImage(UINT id) noexcept {
  switch (id) {
${cases}  }
  return {};
}

}  // namespace quor::plotra
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
