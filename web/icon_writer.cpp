// Writes the web app's icons, the game's logo from the art library, as PNG files: FOLDER/icon-
// SIZE.png for each SIZE given, and FOLDER/icon-maskable-512.png, the logo inside the safe circle
// of a full square that a phone's home screen may cut to its own shape. Built for node and run by
// the build; the PNG encoding uses node's own zlib.
#include "assets/art.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <emscripten.h>
#include <string>
#include <string_view>
#include <vector>

// NOLINTBEGIN: the script, in the form emscripten takes it.
// clang-format off
// Writes width x height pixels (r | g << 8 | b << 16 | a << 24, straight alpha) as an RGBA PNG;
// 1 when written.
EM_JS(int, write_png, (const char* path, const std::uint32_t* pixels, int width, int height), {
    const zlib = require("zlib");
    const fs = require("fs");
    const rows = Buffer.alloc((width * 4 + 1) * height);
    const source = HEAPU8.subarray(pixels, pixels + width * height * 4);
    for (let y = 0; y < height; ++y) {
        rows[y * (width * 4 + 1)] = 0;
        rows.set(source.subarray(y * width * 4, (y + 1) * width * 4), y * (width * 4 + 1) + 1);
    }
    const table = [];
    for (let n = 0; n < 256; ++n) {
        let c = n;
        for (let k = 0; k < 8; ++k) {
            c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        }
        table.push(c >>> 0);
    }
    const crc32 = (bytes) => {
        let c = 0xffffffff;
        for (const byte of bytes) {
            c = table[(c ^ byte) & 0xff] ^ (c >>> 8);
        }
        return (c ^ 0xffffffff) >>> 0;
    };
    const chunk = (type, body) => {
        const head = Buffer.alloc(8);
        head.writeUInt32BE(body.length, 0);
        head.write(type, 4, "latin1");
        const tail = Buffer.alloc(4);
        tail.writeUInt32BE(crc32(Buffer.concat([ head.subarray(4), body ])), 0);
        return Buffer.concat([ head, body, tail ]);
    };
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = 8; // bits a channel
    header[9] = 6; // RGBA
    const png = Buffer.concat([
        Buffer.from([ 0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a ]), chunk("IHDR", header),
        chunk("IDAT", zlib.deflateSync(rows, {level : 9})), chunk("IEND", Buffer.alloc(0))
    ]);
    try {
        fs.writeFileSync(UTF8ToString(path), png);
        return 1;
    } catch (error) {
        console.error("icon_writer: " + error.message);
        return 0;
    }
});
// clang-format on
// NOLINTEND

namespace {

// The middle of the logo's own gradient, behind the maskable icon.
constexpr std::uint32_t maskable_background = 0xFFE2736A; // #6A73E2, opaque

bool write(const std::string& path, const varnolet::assets::Image& image) {
    if (image.pixels.empty() ||
        write_png(path.c_str(), image.pixels.data(), image.width, image.height) == 0) {
        std::fprintf(stderr, "icon_writer: could not write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The logo at 90 % inside a filled square: its circle then stays within the safe zone.
varnolet::assets::Image maskable(int size) {
    const int inner = size * 9 / 10;
    const varnolet::assets::Image logo = varnolet::assets::render_sprite("logo", inner, inner);
    varnolet::assets::Image image{
        size, size,
        std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, maskable_background)};
    const int offset = (size - inner) / 2;
    for (int y = 0; y < inner && !logo.pixels.empty(); ++y) {
        for (int x = 0; x < inner; ++x) {
            const std::uint32_t over = logo.pixels[static_cast<std::size_t>(y) * inner + x];
            std::uint32_t& under =
                image.pixels[static_cast<std::size_t>(y + offset) * size + x + offset];
            const std::uint32_t alpha = over >> 24;
            std::uint32_t blended = 0xFF000000;
            for (int shift = 0; shift < 24; shift += 8) {
                const std::uint32_t top = (over >> shift) & 0xFF;
                const std::uint32_t bottom = (under >> shift) & 0xFF;
                blended |= ((top * alpha + bottom * (255 - alpha) + 127) / 255) << shift;
            }
            under = blended;
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: icon_writer FOLDER SIZE...\n", stderr);
        return 2;
    }
    const std::string folder(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || !write(folder + "/icon-" + std::to_string(size) + ".png",
                                varnolet::assets::render_sprite("logo", size, size))) {
            return 1;
        }
    }
    return write(folder + "/icon-maskable-512.png", maskable(512)) ? 0 : 1;
}
