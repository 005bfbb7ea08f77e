set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)

if(WIN32)
  set(CMAKE_SHARED_LIBRARY_PREFIX "")
  add_compile_options(-Wa,-mbig-obj)
else()
  add_compile_options(-fPIC)
endif()

if(PLOTRA_SANITIZERS)
  # The vptr and function checks compare type information by address, which differs between binaries that hide it.
  set(sanitize -fsanitize=${PLOTRA_SANITIZERS} -fno-sanitize=vptr,function,enum -fno-sanitize-recover=all)
  add_compile_options(${sanitize} -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitize})
endif()
