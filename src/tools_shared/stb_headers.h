// stb's image headers (the system's libstb-dev, its folder alone on the include path) without
// the project's warnings, which their code does not keep: stb_image_write for the page's PNG,
// and with KORVEL_STB_IMAGE stb_image too, which the tests read the PNG back with. Whoever
// compiles their code defines STB_IMAGE_WRITE_IMPLEMENTATION or STB_IMAGE_IMPLEMENTATION first.
#pragma once

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(KORVEL_STB_IMAGE)
#include <stb_image.h>
#endif
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
