/*
 * Keeps rasterised SVG pictures on disk as run-length coded ARGB words, so the same text at the
 * same size can be read back instead of drawn again. store encodes a picture, writes it under a
 * scratch name, renames it and trims the folder to a byte budget; load builds the same key, finds
 * the file by the key's hash and lets decode check it. A file that fails a check counts as absent.
 * The mutex guards the flags and counters that store uses, while encoding and writing run outside
 * it.
 */
#include "platform/render/raster_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/assets/file_read.h"
#include "platform/assets/file_write.h"

namespace eg {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'E', 'G', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr uint32_t kRun = 0x80000000u;   // a token with this bit: count copies of the next word
constexpr int kShortestRun = 3;          // shorter repeats stay literal: a run costs two words

// Values are written in the machine's own byte order, and take reads them back the same way.
template <class T> void put(std::string& out, T v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
// On short input both the view and v are left as they were.
template <class T> bool take(std::string_view& in, T& v) {
  if (in.size() < sizeof v) return false;
  std::memcpy(&v, in.data(), sizeof v);
  in.remove_prefix(sizeof v);
  return true;
}

uint64_t rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
uint64_t mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 33);
}

uint64_t hashWith(const void* data, size_t bytes, uint64_t seed) {
  constexpr uint64_t k1 = 0x9e3779b185ebca87ull, k2 = 0xc2b2ae3d27d4eb4full;
  const auto* p = static_cast<const unsigned char*>(data);
  // Four lanes, so the multiplications of neighbouring words overlap: megabytes of pixels are
  // checked in about a millisecond each.
  uint64_t lane[4] = {seed + k1, seed ^ k2, seed - k1, ~seed};
  size_t i = 0;
  for (; i + 32 <= bytes; i += 32)
    for (int l = 0; l < 4; ++l) {
      uint64_t w;
      std::memcpy(&w, p + i + 8 * l, 8);
      lane[l] = rotl(lane[l] ^ (w * k2), 31) * k1;
    }
  // The length goes into the hash too. The loop above eats blocks of 32 bytes and the one below
  // the rest: 70 bytes make two blocks and 6 single bytes.
  uint64_t h = bytes * k1;
  for (int l = 0; l < 4; ++l) h = rotl(h ^ mix(lane[l]), 27) * k2 + k1;
  for (; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return mix(h);
}

std::string hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

// The seed is part of the file format: with another one, existing files would neither be found by
// name nor pass their checksum.
uint64_t RasterCache::checksum(const void* data, size_t bytes) { return hashWith(data, bytes, 0x6567726173746572ull); }

// The library versions and the format number are in the key, so pictures made by another SDL or
// SDL_image miss instead of being shown. Two hashes of the text under different seeds make a
// chance match far less likely than one.
std::string RasterCache::keyFor(std::string_view svgText, int w, int h) {
  SDL_version sdl{};
  SDL_GetVersion(&sdl);
  const SDL_version* img = IMG_Linked_Version();
  char buf[160];
  std::snprintf(buf, sizeof buf, "svg %s%s %dx%d image %d.%d.%d sdl %d.%d.%d format %u",
                hex(hashWith(svgText.data(), svgText.size(), 1)).c_str(),
                hex(hashWith(svgText.data(), svgText.size(), 2)).c_str(), w, h, img ? img->major : 0,
                img ? img->minor : 0, img ? img->patch : 0, sdl.major, sdl.minor, sdl.patch, kFormat);
  return buf;
}

// The payload is a row of tokens. One with the kRun bit is followed by the pixel to repeat, one
// without it by that many literal pixels: A A A A B C becomes kRun|4, A, 2, B, C. pitchPixels is
// the step between rows in words, so padding at a row's end is left out.
std::string RasterCache::encode(const std::string& key, const uint32_t* pixels, int w, int h, int pitchPixels) {
  std::string payload;
  payload.reserve(size_t(w) * size_t(h) / 4 + 64);
  std::vector<uint32_t> literal;
  auto flushLiteral = [&] {
    if (literal.empty()) return;
    put(payload, uint32_t(literal.size()));
    payload.append(reinterpret_cast<const char*>(literal.data()), literal.size() * 4);
    literal.clear();
  };
  // The picture as one stream of words, rows joined: a clear band runs on from row to row.
  uint32_t runPixel = 0;
  uint32_t runLength = 0;
  auto endRun = [&] {
    if (runLength >= uint32_t(kShortestRun)) {
      // Literals collected before this run must go out first, or the pixels would change order.
      flushLiteral();
      put(payload, kRun | runLength);
      put(payload, runPixel);
    } else {
      for (uint32_t i = 0; i < runLength; ++i) literal.push_back(runPixel);
      // Long literals are cut at about 4096 words; the size limit in load counts on this.
      if (literal.size() >= 4096) flushLiteral();
    }
    runLength = 0;
  };
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = pixels + size_t(y) * size_t(pitchPixels);
    for (int x = 0; x < w; ++x) {
      // The length stops at the largest count that fits beside the kRun bit.
      if (runLength > 0 && row[x] == runPixel && runLength < ~kRun) {
        ++runLength;
        continue;
      }
      // For the very first pixel the run is still empty, and this adds nothing.
      endRun();
      runPixel = row[x];
      runLength = 1;
    }
  }
  endRun();
  flushLiteral();

  std::string out;
  out.reserve(payload.size() + key.size() + 48);
  out.append(kMagic, sizeof kMagic);
  put(out, kFormat);
  put(out, uint32_t(key.size()));
  out += key;
  put(out, uint32_t(w));
  put(out, uint32_t(h));
  put(out, uint64_t(payload.size()));
  // The checksum covers the payload only; decode compares the header fields one by one.
  put(out, checksum(payload.data(), payload.size()));
  out += payload;
  return out;
}

// out must have room for w * h words. It may be partly filled when the result is false, so the
// caller has to discard it then.
bool RasterCache::decode(std::string_view in, const std::string& key, int w, int h, uint32_t* out) {
  if (w <= 0 || h <= 0 || in.size() < sizeof kMagic || std::memcmp(in.data(), kMagic, sizeof kMagic) != 0) return false;
  in.remove_prefix(sizeof kMagic);
  uint32_t format = 0, keyLength = 0, fw = 0, fh = 0;
  uint64_t length = 0, sum = 0;
  // The whole key is compared, not just its hash in the file name, so two keys that share a name
  // cannot get each other's picture.
  if (!take(in, format) || format != kFormat || !take(in, keyLength) || keyLength != key.size() || in.size() < keyLength ||
      in.substr(0, keyLength) != key)
    return false;
  in.remove_prefix(keyLength);
  if (!take(in, fw) || !take(in, fh) || fw != uint32_t(w) || fh != uint32_t(h) || !take(in, length) || !take(in, sum))
    return false;
  // The length must match exactly, which refuses cut and extended files. Being a multiple of 4, a
  // rest that is not empty holds at least one whole token, so the first take in the loop cannot
  // fail.
  if (length != in.size() || length % 4 != 0 || checksum(in.data(), in.size()) != sum) return false;
  const size_t total = size_t(w) * size_t(h);
  size_t at = 0;
  while (!in.empty()) {
    uint32_t token = 0;
    take(in, token);
    const uint32_t count = token & ~kRun;
    // Checked before writing, so out is never overrun: with 8 of 10 pixels filled, a count of 3 is
    // refused. As at never passes total, the subtraction cannot wrap.
    if (count == 0 || count > total - at) return false;
    if (token & kRun) {
      uint32_t pixel = 0;
      if (!take(in, pixel)) return false;
      std::fill_n(out + at, count, pixel);
    } else {
      if (in.size() < size_t(count) * 4) return false;
      std::memcpy(out + at, in.data(), size_t(count) * 4);
      in.remove_prefix(size_t(count) * 4);
    }
    at += count;
  }
  // A stream that ends early leaves pixels unset and is refused.
  return at == total;
}

RasterCache::RasterCache(fs::path folder, uint64_t budgetBytes) : folder_(std::move(folder)), budget_(budgetBytes) {}

fs::path RasterCache::fileFor(std::string_view svgText, int w, int h) const {
  const std::string key = keyFor(svgText, w, h);
  return folder_ / (hex(checksum(key.data(), key.size())) + ".px");
}

SDL_Surface* RasterCache::load(std::string_view svgText, int w, int h) const {
  if (w <= 0 || h <= 0) return nullptr;
  const std::string key = keyFor(svgText, w, h);
  const fs::path file = folder_ / (hex(checksum(key.data(), key.size())) + ".px");
  // The largest honest file: every pixel a literal, plus a token per 4096 and the header.
  const size_t pixels = size_t(w) * size_t(h);
  // For 100 x 100 pixels this is 40000 + 16 bytes, plus the key and 64.
  const size_t largest = pixels * 4 + (pixels / 4096 + 2) * 4 + key.size() + 64;
  std::string bytes, why;
  if (!readRegularFile(file, bytes, why, largest)) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  bool ok = false;
  // Rows without padding are decoded straight into the surface; otherwise the picture is decoded
  // whole and copied row by row.
  if (s->pitch == w * 4) {
    ok = decode(bytes, key, w, h, static_cast<uint32_t*>(s->pixels));
  } else {
    std::vector<uint32_t> px(pixels);
    ok = decode(bytes, key, w, h, px.data());
    for (int y = 0; ok && y < h; ++y)
      std::memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), px.data() + size_t(y) * size_t(w),
                  size_t(w) * 4);
  }
  if (!ok) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  std::error_code ec;
  fs::last_write_time(file, fs::file_time_type::clock::now(), ec);   // recently used: kept longest
  return s;
}

bool RasterCache::store(std::string_view svgText, const SDL_Surface* picture) {
  // encode reads 32-bit ARGB words and steps by whole words, so other layouts are not kept.
  if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888 || picture->pitch % 4 != 0) return false;
  const int w = picture->w, h = picture->h;
  const uint64_t most = uint64_t(w) * uint64_t(h) * 4;
  // The uncompressed size is what counts: a budget of 64 MiB takes pictures up to 16 MiB, such as
  // 2048 x 2048.
  if (most > budget_ / 4) return false;   // one picture never pushes out the rest
  std::error_code ec;
  uint64_t serial = 0;
  {
    std::lock_guard lock(mutex_);
    if (unusable_) return false;
    if (!ready_) {
      // A link in the folder's place could lead out of the data folder: nothing is kept then.
      const fs::file_status st = fs::symlink_status(folder_, ec);
      if (st.type() == fs::file_type::not_found) fs::create_directories(folder_, ec);
      // Looked at again after creating, so a failed creation ends here just like a link or a plain
      // file in the folder's place.
      if (fs::symlink_status(folder_, ec).type() != fs::file_type::directory) {
        unusable_ = true;
        return false;
      }
      ready_ = true;
    }
    // The serial keeps scratch names apart between threads, the process id between processes.
    serial = ++serial_;
  }
  const std::string key = keyFor(svgText, w, h);
  const std::string bytes = encode(key, static_cast<const uint32_t*>(picture->pixels), w, h, picture->pitch / 4);
  const fs::path file = folder_ / (hex(checksum(key.data(), key.size())) + ".px");
  // Written aside and renamed into place: a reader (another start) sees the old file or the whole
  // new one, never half of it.
  fs::path scratch = file;
  scratch += ".part" + std::to_string(::getpid()) + "-" + std::to_string(serial);
  std::string error;
  if (!writeOutputFile(scratch, bytes, error)) {
    fs::remove(scratch, ec);
    std::lock_guard lock(mutex_);
    unusable_ = true;   // a read-only or full folder: do not try with every picture
    return false;
  }
  fs::rename(scratch, file, ec);
  // Unlike a failed write, a failed rename drops only this picture; later ones are still tried.
  if (ec) {
    fs::remove(scratch, ec);
    return false;
  }
  std::lock_guard lock(mutex_);
  makeRoom(file, bytes.size());
  return true;
}

// Call with mutex_ held, as it changes counted_ and bytes_. kept, the file just stored, is never
// removed.
void RasterCache::makeRoom(const fs::path& kept, uint64_t added) {
  std::error_code ec;
  struct Entry { fs::path path; fs::file_time_type time; uint64_t size; };
  auto list = [&] {
    std::vector<Entry> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec)) {
      std::error_code fe;
      if (!e.is_regular_file(fe)) continue;
      files.push_back({e.path(), e.last_write_time(fe), e.file_size(fe)});
    }
    return files;
  };
  // The first walk already finds the new file in the folder, so added is not counted on top of it.
  if (!counted_) {
    counted_ = true;
    bytes_ = 0;
    for (const Entry& e : list()) bytes_ += e.size;
  } else {
    // Between walks this is an estimate, since a replaced file is counted again in full. Going
    // over the budget triggers a fresh count below.
    bytes_ += added;
  }
  if (bytes_ <= budget_) return;
  std::vector<Entry> files = list();
  // Oldest first; load renews a file's time, so the pictures unused for longest go first.
  std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
  bytes_ = 0;
  for (const Entry& e : files) bytes_ += e.size;
  // Down to three quarters, so the next few pictures do not each walk the folder again.
  for (const Entry& e : files) {
    // With a budget of 100 MB, files go until 75 MB or less remain.
    if (bytes_ <= budget_ / 4 * 3) break;
    if (e.path == kept) continue;
    // Only a file really removed is subtracted, and the minimum keeps the unsigned total from
    // wrapping below zero.
    if (fs::remove(e.path, ec)) bytes_ -= std::min(bytes_, e.size);
  }
}

}  // namespace eg
