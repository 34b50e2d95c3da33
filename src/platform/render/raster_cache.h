#pragma once
// Sprite pictures kept on disk between starts, so a second start shows its first frame without
// rasterising every SVG again. One file per SVG text and pixel size, in a folder of the data
// folder, bounded in total size (the least recently used files go first).
//
// A file names what it holds (the SVG's content hash, the size, the rasteriser's and the format's
// versions) and carries a checksum of its pixels: a damaged, truncated or foreign file is
// ignored, and overwritten by the next picture made for it. The folder being unwritable (a
// read-only data folder) only means nothing is kept.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace eg {

// The cache's folder inside the data folder.
inline constexpr char kRasterCacheFolder[] = "raster-cache";

class RasterCache {
 public:
  // Raised when what a file holds changes meaning: its layout, or how the pixels are made
  // before they are stored (the gradient fix, the scaling to the sprite's size, large pictures
  // rasterised in bands).
  static constexpr uint32_t kFormat = 2;
  static constexpr uint64_t kDefaultBudget = 96ull << 20;

  explicit RasterCache(std::filesystem::path folder, uint64_t budgetBytes = kDefaultBudget);

  // The stored picture of this SVG text at w x h (ARGB8888), or null when there is none or it
  // does not check out. Any thread.
  SDL_Surface* load(std::string_view svgText, int w, int h) const;
  // Keeps picture (ARGB8888, not freed) for the SVG text; false when it could not be written.
  // Any thread.
  bool store(std::string_view svgText, const SDL_Surface* picture);

  const std::filesystem::path& folder() const { return folder_; }
  // The file that holds (or would hold) this SVG text at w x h.
  std::filesystem::path fileFor(std::string_view svgText, int w, int h) const;

  // The file's bytes for pixels (w x h, rows pitchPixels apart) under key, and back: decode
  // fills out (w x h, tightly packed) and is false for anything but an intact file of that key
  // and size.
  static std::string encode(const std::string& key, const uint32_t* pixels, int w, int h, int pitchPixels);
  static bool decode(std::string_view bytes, const std::string& key, int w, int h, uint32_t* out);
  // What a file for this SVG text at w x h must name: content hash, size and versions.
  static std::string keyFor(std::string_view svgText, int w, int h);
  static uint64_t checksum(const void* data, size_t bytes);

 private:
  void makeRoom(const std::filesystem::path& kept, uint64_t added);
  std::filesystem::path folder_;
  uint64_t budget_;
  std::mutex mutex_;           // the folder's bookkeeping: its size, the files to let go
  bool ready_ = false;         // the folder exists (made or found) and is no link elsewhere
  bool unusable_ = false;      // it cannot be made: stop trying
  bool counted_ = false;
  uint64_t bytes_ = 0;         // what the folder holds, as far as this process knows
  uint64_t serial_ = 0;        // names the scratch files of concurrent writes
};

}  // namespace eg
