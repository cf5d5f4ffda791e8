// The pieces every PNG file of ours is made of: the signature, chunks with their CRC-32, and the
// image data's rows before compression. The encoders and the animated recordings share them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster/Surface.h"

// The eight bytes every PNG file starts with.
void PutPngSignature(std::vector<std::uint8_t>& out);
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value);
// One chunk: its length, type, data and the CRC-32 of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
              const std::vector<std::uint8_t>& data);
// An IHDR chunk for 8-bit RGB without interlacing.
void PutRgbHeader(std::vector<std::uint8_t>& out, std::int32_t width, std::int32_t height);
// The rows of the rectangle (within the surface), each after its filter byte (0: none), as red,
// green, blue.
std::vector<std::uint8_t> Scanlines(const TSurface& surface, const TRect& rect);
