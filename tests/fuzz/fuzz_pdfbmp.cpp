// The PDF writer's BMP reader: any file is read into its buffers or refused, without a crash.
#include "pdf/pdfcreator.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = [] {
        char name[] = "/tmp/lumivex-fuzz-bmp-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            std::abort();
        close(fd);
        return std::string(name);
    }();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::vector<std::uint8_t> buf, colours;
    std::int32_t w = 0, h = 0;
    std::uint8_t bpp = 0;
    try {
        lumivex::PDFCreator::LeggeBMP(path, buf, colours, w, h, bpp);
    } catch (const std::exception&) {
        // A file that cannot be read is reported, not taken.
    }
    return 0;
}
