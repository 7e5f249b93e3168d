// The image driver: libpng, the one so far.
#include "drivers/driver.h"
#include "drivers/image.h"

namespace win16::drv {

ImageDriver Completed(const ImageDriver& driver) {
  ImageDriver d = driver;
  FillDefault(d.bootstrap, [] { return true; });
  FillDefault(d.write_png, [](const char*, const uint32_t*, int, int, int) { return false; });
  FillDefault(d.write_png_alpha, [](const char*, const uint32_t*, int, int) { return false; });
  FillDefault(d.read_png,
              [](const char*, int*, int*, std::vector<uint32_t>*, bool) { return false; });
  return d;
}

const ImageDriver& Images() {
  static const ImageDriver* const kTable[] = {&kPngImages};
  static const ImageDriver driver = Completed(*kTable[0]);
  return driver;
}

}  // namespace win16::drv
