// The turn's walk: the pixels it calls inside are exactly those whose four neighbours lie in the
// picture (SDL's own test, pixel by pixel), and every vector width turns a row to the plain
// arithmetic's pixels, mirrored or not, for rows of every length around the widths' steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/software/turn_rows.h"

namespace eg::turn {
namespace {

std::vector<blend::Width> widths() {
  std::vector<blend::Width> all{blend::Width::Plain};
  for (blend::Width w : {blend::Width::Sse2, blend::Width::Avx2, blend::Width::Avx512})
    if (w <= blend::widest()) all.push_back(w);
  return all;
}

const int kDegrees[] = {1, 7, 14, 45, 89, 91, 135, 179, 181, 199, 271, 300, 359, -18, -120};
const std::pair<int, int> kSizes[] = {{2, 2}, {3, 9}, {24, 67}, {97, 97}, {140, 140}, {33, 8}};

// Whether box pixel x of the row starting at (fx, fy) looks inside, as SDL tests it.
bool looksInside(const Walk& k, int fx, int fy, int x) {
  int px = (fx + x * k.stepX) >> 16, py = (fy + x * k.stepY) >> 16;
  if (k.mirrorX) px = k.w - 1 - px;
  if (k.mirrorY) py = k.h - 1 - py;
  return px > -1 && py > -1 && px < k.w - 1 && py < k.h - 1;
}

TEST(TurnRows, InsideIsWherePixelsHaveAllFourNeighbours) {
  int rows = 0;
  for (auto [w, h] : kSizes)
    for (int degrees : kDegrees)
      for (int flip : {0, 1, 2, 3}) {
        const Walk k = Walk::of(w, h, degrees, flip);
        for (int y = -2; y < k.boxH + 2; ++y) {
          int fx = 0, fy = 0;
          k.rowStart(y, fx, fy);
          for (auto [lo, hi] : {std::pair{-3, k.boxW + 3}, {2, k.boxW - 2}}) {
            int from = lo, to = hi;
            k.inside(fx, fy, from, to);
            for (int x = lo; x < hi; ++x)
              ASSERT_EQ(x >= from && x < to, looksInside(k, fx, fy, x))
                  << w << "x" << h << " turned " << degrees << " flip " << flip << " row " << y << " pixel " << x;
            ++rows;
          }
        }
      }
  EXPECT_GT(rows, 10000);
}

TEST(TurnRows, EveryWidthTurnsRowsAsThePlainArithmetic) {
  std::mt19937 rng(11);
  for (auto [w, h] : kSizes) {
    const int stride = w + 3;   // rows further apart than the picture is wide, as a texture's may be
    std::vector<uint32_t> src(size_t(stride) * size_t(h));
    for (auto& p : src) {
      p = rng();
      if (p % 4 == 0) p &= 0x00ffffffu;   // clear, with a colour
      if (p % 5 == 0) p |= 0xff000000u;   // opaque
    }
    for (int degrees : kDegrees)
      for (int flip : {0, 1, 2, 3}) {
        const Walk k = Walk::of(w, h, degrees, flip);
        for (int y = 0; y < k.boxH; ++y) {
          int fx = 0, fy = 0, from = 0, to = k.boxW;
          k.rowStart(y, fx, fy);
          k.inside(fx, fy, from, to);
          // Every length up to the row's, so each width's last steps are met.
          for (int n = 0; n <= to - from; n += n < 20 ? 1 : 7) {
            const int sx = fx + from * k.stepX, sy = fy + from * k.stepY;
            std::vector<uint32_t> want(size_t(n) + 1, 0xdeadbeefu);
            row(src.data(), stride, k, sx, sy, n, want.data(), blend::Width::Plain);
            for (blend::Width wd : widths()) {
              std::vector<uint32_t> got(size_t(n) + 1, 0xdeadbeefu);
              row(src.data(), stride, k, sx, sy, n, got.data(), wd);
              ASSERT_EQ(got, want) << w << "x" << h << " turned " << degrees << " flip " << flip << " row " << y
                                   << " length " << n << " width " << int(wd);
            }
          }
        }
      }
  }
}

}  // namespace
}  // namespace eg::turn
