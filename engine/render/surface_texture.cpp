/*
 * Turns a recipe of kind, colours, wear, bump and seed into an albedo picture and a normal
 * picture. The kind's name picks a function that computes one texel's height, colour, gloss and
 * alpha from its position alone. generateSurface runs it over the grid, then derives normals from
 * the differences between neighbouring heights, so the heights must be complete before the second
 * pass. Randomness comes from hashing cell coordinates with the seed, so the same recipe gives the
 * same pictures. The noise and cell helpers repeat at whole texture units.
 */
#include "engine/render/surface_texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace engine::render {
namespace {

constexpr float kTau = 6.28318531f;

float frac(float x) { return x - std::floor(x); }
float clamp01(float x) { return std::clamp(x, 0.f, 1.f); }
// Eases from 0 at e0 to 1 at e1, which must differ. With e0 above e1 it falls instead: smooth(1,
// 0.7, x) is 0 at x = 1 and 1 from 0.7 down. Many callers rely on that.
float smooth(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }
Vec3 mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
float mix(float a, float b, float t) { return a + (b - a) * t; }

// Unsigned arithmetic wraps by definition, so negative cells and large seeds are fine.
uint32_t hash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
// Keeps 24 bits, which a float holds exactly, so the result covers 0 to 1 with both ends included.
float hash01(int x, int y, uint32_t seed) { return float(hash(x, y, seed) & 0xffffffu) / float(0xffffff); }
// Plain % keeps the sign of i, so the period is added once more: wrap(-1, 5) is (-1 + 5) % 5 = 4.
int wrap(int i, int period) { return ((i % period) + period) % period; }

// Value noise over a grid of `period` cells per unit; it repeats at whole units,
// so a texture made from it tiles.
float noise(float u, float v, int period, uint32_t seed) {
  const float x = u * float(period), y = v * float(period);
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const float fx = x - float(ix), fy = y - float(iy);
  // Easing the weights makes the slope zero at grid points, which hides the creases that straight
  // blending would leave there.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  // Wrapping the corner gives the last cell the same right-hand values as the first cell's
  // left-hand ones, and the two edges meet.
  auto at = [&](int dx, int dy) { return hash01(wrap(ix + dx, period), wrap(iy + dy, period), seed); };
  const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
  const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
  return a + (b - a) * sy;
}

// Octaves of noise, 0..1, starting at `period` cells per unit.
float fbm(float u, float v, int period, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave doubles the cell count, which keeps it periodic, and shifts the seed so that the
    // layers do not line up. Period 4 with 3 octaves samples 4, 8 and 16 cells.
    sum += noise(u, v, period << o, seed + uint32_t(o) * 101u) * amp;
    norm += amp;
    amp *= 0.5f;
  }
  // Dividing by the summed weights, 0.875 for 3 octaves, brings the result back to 0..1. At least
  // one octave is needed, or this is 0 / 0.
  return sum / norm;
}

// Nearest and second-nearest feature point of a periodic cell grid, in cell units, and the nearest cell's id.
struct Cells {
  float f1, f2;
  uint32_t id;
};
Cells cells(float u, float v, int period, uint32_t seed) {
  const float x = u * float(period), y = v * float(period);
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  // The distances start above anything the 3 by 3 search can find, which is less than 3 cells, so
  // the first points tested replace them.
  Cells c{9, 9, 0};
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = wrap(ix + dx, period), cy = wrap(iy + dy, period);
      // The unwrapped cell places the point near the sample, while the wrapped cell picks its
      // offset. Cells on opposite edges of the tile therefore hold the same point.
      const float px = float(ix + dx) + hash01(cx, cy, seed), py = float(iy + dy) + hash01(cx, cy, seed + 7);
      const float d = std::hypot(px - x, py - y);
      if (d < c.f1) {
        // The old nearest becomes the second nearest before it is overwritten. f2 - f1 falls to 0
        // on the border between two cells, which gravel and plaster use to draw edges.
        c.f2 = c.f1;
        c.f1 = d;
        c.id = hash(cx, cy, seed + 3);
      } else if (d < c.f2) {
        c.f2 = d;
      }
    }
  return c;
}

// One texel of a kind: relief (0..1), colour, gloss, coverage.
struct Texel {
  float height = 0.5f;
  Vec3 colour{0.5f, 0.5f, 0.5f};
  float gloss = 0.2f;
  float alpha = 1;
};

// Holds the recipe by reference, so it must not outlive it; generateSurface keeps both for the
// length of one call. Dividing a distance by px turns it into texels, which keeps gaps and seams
// equally many texels wide at any size.
struct Context {
  const SurfaceRecipe& r;
  Vec3 base, second;
  float px;  // one texel in texture units
  uint32_t seed;
};

// Wood grain along u within a board whose id picks its tone and figure.
float woodGrain(const Context& c, float u, float v, int boards, uint32_t id) {
  const float warp = fbm(u, v, 4, 3, c.seed + id) * 2.5f;
  // A sawtooth with 6 rings per board, bent by the warp and shifted by the board's id: id 5 moves
  // it by 0.65 of a ring.
  const float rings = frac(v * float(boards) * 6 + warp + float(id % 7) * 0.13f);
  const float streak = noise(u, v, 64, c.seed + 11) * 0.5f + noise(u * 1, v * 4, 96, c.seed + 12) * 0.5f;
  // The two ramps multiply into one band per ring, rising up to 0.6, full until 0.7 and back to 0
  // at 1.
  return clamp01(smooth(0.0f, 0.6f, rings) * smooth(1.0f, 0.7f, rings) * 0.6f + streak * 0.4f);
}

Texel boards(const Context& c, float u, float v, int count, bool endJoints, float gloss) {
  const float bv = v * float(count);
  const int board = int(std::floor(bv));
  const float across = frac(bv);
  float along = u;
  int piece = board;
  if (endJoints) {
    // Each board has one butt joint at its own place along the tile.
    const float joint = hash01(board, 0, c.seed + 5);
    // Measured from the joint and wrapped, so both sides of it count as near, even across the
    // tile's edge.
    along = frac(u - joint);
    piece = board * 2 + (u < joint ? 0 : 1);
  }
  const auto id = hash(piece, 1, c.seed);
  const float grain = woodGrain(c, u, v, count, id);
  const float gapPx = 1.3f;
  // From board widths to texels: 8 boards on 256 texels are 32 texels each, so across = 0.125 is 4
  // texels from the edge.
  const float dAcross = std::min(across, 1 - across) / (float(count) * c.px);
  // Without end joints the huge distance loses the min below, and only the long edges make gaps.
  const float dAlong = endJoints ? std::min(along, 1 - along) / c.px : 1e9f;
  // 1 within 0.65 texels of an edge, fading to 0 at 1.95.
  const float gap = 1 - smooth(gapPx * 0.5f, gapPx * 1.5f, std::min(dAcross, dAlong));
  const float tone = 0.7f + 0.55f * float(id & 0xff) / 255.f;
  Texel t;
  const Vec3 dark = c.base * 0.55f;
  t.colour = mix(c.base * tone, dark * tone, grain * 0.8f);
  const float wear = fbm(u, v, 3, 4, c.seed + 40);
  // The recipe's wear lowers the threshold on the noise. At wear 0 nothing shows; at wear 1 a
  // noise value of 0.5 gives (0.5 - 1 + 0.8) * 2.5 = 0.75, and so 45% of the second colour.
  t.colour = mix(t.colour, c.second, clamp01((wear - 1 + c.r.wear * 0.8f) * 2.5f) * 0.6f);
  t.colour = mix(t.colour, Vec3(0.03f, 0.025f, 0.02f), gap);
  // The last term is a double negative that adds: the surface rises by up to 0.05 over the first 3
  // texels from an edge, which rounds it.
  t.height = 0.75f - grain * 0.15f - gap * 0.7f - smooth(0.0f, 3.f, std::min(dAcross, dAlong)) * -0.05f;
  t.gloss = gloss * (1 - gap) * (0.7f + 0.3f * (1 - grain));
  return t;
}

Texel brick(const Context& c, float u, float v) {
  constexpr int rows = 16, cols = 5;
  const int row = int(std::floor(v * rows));
  // Odd rows move by half a brick. The row count is even, so the bond carries on from the top of
  // one tile to the bottom of the next.
  const float cu = u * cols + ((row & 1) ? 0.5f : 0.f);
  // In shifted rows cu runs up to 5.5, and column 5 wraps to 0, so the brick cut by the tile's
  // edge has one tone on both sides.
  const int col = wrap(int(std::floor(cu)), cols);
  const float fu = frac(cu), fv = frac(v * rows);
  const float d = std::min(std::min(fu, 1 - fu) / (cols * c.px), std::min(fv, 1 - fv) / (rows * c.px));
  const float mortar = 1.4f * (1 + c.r.wear * 0.5f);
  const float chip = fbm(u, v, 16, 3, c.seed + 9);
  // Noise shifts the brick's outline by up to 1.5 texels either way at wear 1 and not at all at
  // wear 0.
  const float inBrick = smooth(mortar, mortar + 1.5f, d + (chip - 0.5f) * 3 * c.r.wear);
  const uint32_t id = hash(col, row, c.seed);
  const float tone = 0.72f + 0.5f * float(id & 0xff) / 255.f;
  // Taken from different bits than the tone, so burnt bricks can have any tone. Values above 0.85
  // come up for about 15% of bricks.
  const float burnt = float((id >> 8) & 0xff) / 255.f;
  const float grit = noise(u, v, 128, c.seed + 2);
  Vec3 b = c.base * tone * (0.85f + 0.3f * grit);
  if (burnt > 0.85f) b *= 0.6f;  // a few over-fired dark bricks
  const float soot = fbm(u, v, 2, 4, c.seed + 30);
  b = mix(b, b * 0.55f, clamp01((soot - 0.55f) * 3) * c.r.wear);
  const Vec3 m = c.second * (0.8f + 0.35f * noise(u, v, 64, c.seed + 4));
  Texel t;
  t.colour = mix(m, b, inBrick);
  // The descending ramp lowers the brick by 0.2 at the mortar and lets go over 4 texels, giving a
  // bevelled edge.
  t.height = inBrick * (0.8f + 0.15f * grit - 0.2f * smooth(mortar + 4, mortar, d)) + (1 - inBrick) * 0.15f * grit;
  t.gloss = mix(0.08f, 0.3f, inBrick);
  return t;
}

Texel plaster(const Context& c, float u, float v) {
  const float blot = fbm(u, v, 3, 5, c.seed);
  const float fine = noise(u, v, 128, c.seed + 1);
  const Cells cr = cells(u, v, 5, c.seed + 2);
  // Cracks follow cell borders, where f2 - f1 is near 0. The second factor breaks them up into
  // patches, and wear 0 removes them.
  const float crack = (1 - smooth(0.0f, 0.035f, cr.f2 - cr.f1)) * smooth(0.45f, 0.7f, fbm(u, v, 4, 2, c.seed + 3)) * c.r.wear;
  const float stain = clamp01((fbm(u, v, 2, 4, c.seed + 4) - 0.75f + c.r.wear * 0.35f) * 3);
  Texel t;
  t.colour = c.base * (0.85f + 0.3f * blot) * (0.95f + 0.1f * fine);
  t.colour = mix(t.colour, c.second, stain * 0.7f);
  t.colour = mix(t.colour, t.colour * 0.35f, crack);
  t.height = 0.5f + 0.35f * blot + 0.15f * fine - crack * 0.5f;
  t.gloss = 0.12f;
  return t;
}

Texel wallpaper(const Context& c, float u, float v) {
  constexpr int across = 6, down = 4;
  const float fu = frac(u * across), fv = frac(v * down);
  // Peaks at the column's edges, where fu is 0 or 1, so the stripe runs between the motifs.
  const float stripe = smooth(0.46f, 0.5f, std::abs(fu - 0.5f));
  // A diamond motif with a dot, printed in the second colour.
  const float dx = std::abs(fu - 0.5f), dy = std::abs(frac(fv + (int(std::floor(u * across)) & 1) * 0.5f) - 0.5f);
  const float diamond = dx + dy * 0.7f;
  // Two parts: a thin outline where the diamond distance is near 0.22, and a dot at the centre
  // that is gone by 0.06.
  const float ring = smooth(0.03f, 0.0f, std::abs(diamond - 0.22f)) + smooth(0.06f, 0.03f, diamond);
  const float pattern = clamp01(ring + stripe * 0.8f);
  const float fade = fbm(u, v, 2, 4, c.seed + 1);
  const float damp = clamp01((fbm(u, v, 3, 4, c.seed + 2) - 0.8f + c.r.wear * 0.4f) * 3);
  const float peel = clamp01((fbm(u, v, 6, 3, c.seed + 3) - 0.9f + c.r.wear * 0.15f) * 8);
  Texel t;
  t.colour = mix(c.base, c.second, pattern * 0.8f) * (0.85f + 0.25f * fade);
  t.colour = mix(t.colour, t.colour * Vec3(0.75f, 0.68f, 0.5f), damp);
  t.colour = mix(t.colour, Vec3(0.55f, 0.52f, 0.45f) * (0.8f + 0.3f * fade), peel);  // plaster under it
  t.height = 0.6f + pattern * 0.1f + noise(u, v, 96, c.seed + 5) * 0.08f - peel * 0.3f;
  t.gloss = 0.15f + pattern * 0.1f;
  return t;
}

Texel concrete(const Context& c, float u, float v) {
  const float blot = fbm(u, v, 3, 5, c.seed);
  const float grain = noise(u, v, 128, c.seed + 1) * 0.6f + noise(u, v, 64, c.seed + 2) * 0.4f;
  const Cells pits = cells(u, v, 24, c.seed + 3);
  // Testing three bits of the cell's id leaves a pit in about one cell of eight.
  const float pit = smooth(0.1f, 0.04f, pits.f1) * float((pits.id & 7) == 0) * 0.7f;
  // Two horizontal seams per tile, at v = 0 and v = 0.5, with the distance converted to texels.
  const float seam = smooth(1.5f, 0.4f, std::min(frac(v * 2), 1 - frac(v * 2)) / (2 * c.px)) * 0.6f;
  const float wet = clamp01((fbm(u, v, 2, 4, c.seed + 4) - 0.7f + c.r.wear * 0.3f) * 3);
  Texel t;
  t.colour = c.base * (0.78f + 0.35f * blot) * (0.9f + 0.2f * grain);
  t.colour = mix(t.colour, c.second, clamp01((blot - 0.6f) * 2) * c.r.wear);
  t.colour *= 1 - 0.5f * pit - 0.25f * seam - 0.35f * wet;
  t.height = 0.55f + 0.2f * blot + 0.2f * grain - 0.5f * pit - 0.3f * seam;
  t.gloss = 0.1f + 0.6f * wet;  // puddled, damp patches shine
  return t;
}

Texel gravel(const Context& c, float u, float v) {
  const Cells s = cells(u, v, 14, c.seed);
  const float edge = s.f2 - s.f1;
  // The border between two cells becomes the dark gap, and the stone reaches full strength once f2
  // - f1 is 0.25.
  const float stone = smooth(0.02f, 0.25f, edge);
  const float tone = 0.6f + 0.6f * float(s.id & 0xff) / 255.f;
  const float warm = float((s.id >> 8) & 0xff) / 255.f;
  const Vec3 sc = mix(c.base, c.second, warm) * tone * (0.9f + 0.2f * noise(u, v, 128, c.seed + 1));
  Texel t;
  t.colour = mix(c.base * 0.2f, sc, stone);
  t.height = stone * (0.6f + 0.4f * smooth(0.0f, 0.6f, edge));
  t.gloss = 0.25f * stone;
  return t;
}

Texel grass(const Context& c, float u, float v) {
  const float blades = noise(u, v * 0.25f, 128, c.seed) * 0.6f + noise(u, v, 256, c.seed + 1) * 0.4f;
  const float clump = fbm(u, v, 4, 4, c.seed + 2);
  // The noise level at which soil shows falls from 0.72 at wear 0 to 0.42 at wear 1. Bare patches
  // also lose their blade relief below.
  const float bare = clamp01((fbm(u, v, 3, 4, c.seed + 3) - 0.72f + c.r.wear * 0.3f) * 4);
  Texel t;
  const Vec3 dry = c.base * Vec3(1.4f, 1.2f, 0.6f);
  t.colour = mix(c.base * 0.5f, mix(c.base, dry, clump * 0.6f), blades);
  t.colour = mix(t.colour, c.second * (0.8f + 0.3f * clump), bare);
  t.height = blades * (1 - bare) * 0.8f + clump * 0.2f;
  t.gloss = 0.15f;
  return t;
}

Texel dirt(const Context& c, float u, float v) {
  const float blot = fbm(u, v, 3, 5, c.seed);
  const Cells peb = cells(u, v, 20, c.seed + 1);
  // About three cells in eight hold a pebble, solid within 0.2 of its point and gone by 0.35.
  const float pebble = smooth(0.35f, 0.2f, peb.f1) * float((peb.id & 7) < 3);
  const float damp = clamp01((fbm(u, v, 2, 3, c.seed + 2) - 0.6f + c.r.wear * 0.3f) * 3);
  Texel t;
  t.colour = c.base * (0.7f + 0.5f * blot) * (0.9f + 0.2f * noise(u, v, 128, c.seed + 3));
  t.colour = mix(t.colour, c.second * (0.8f + 0.4f * float(peb.id & 0xff) / 255.f), pebble);
  t.colour *= 1 - 0.35f * damp;
  t.height = 0.4f + 0.35f * blot + 0.4f * pebble;
  t.gloss = 0.08f + 0.3f * damp;
  return t;
}

Texel metal(const Context& c, float u, float v) {
  constexpr int panels = 2;
  const float fu = frac(u * panels), fv = frac(v * panels);
  const float dEdge = std::min(std::min(fu, 1 - fu), std::min(fv, 1 - fv)) / (panels * c.px);
  const float seam = 1 - smooth(0.8f, 2.0f, dEdge);
  // Rivets a little inside each seam.
  const float rx = frac(u * panels * 8), ry = frac(v * panels * 8);
  // Limits rivets to a band 2.5 to 7 texels from the panel's edge, at full strength between 3.5
  // and 5.
  const float nearEdge = smooth(7.f, 5.f, dEdge) * smooth(2.5f, 3.5f, dEdge);
  const float rivet = smooth(0.22f, 0.12f, std::hypot(rx - 0.5f, ry - 0.5f)) * nearEdge;
  const float brushed = noise(u * 0.02f, v, 256, c.seed) * 0.5f + noise(u, v, 32, c.seed + 1) * 0.5f;
  const float grime = clamp01((fbm(u, v, 3, 4, c.seed + 2) - 0.6f + c.r.wear * 0.3f) * 2.5f);
  Texel t;
  t.colour = c.base * (0.85f + 0.25f * brushed);
  t.colour = mix(t.colour, c.second, grime * 0.6f);
  t.colour *= 1 - 0.6f * seam;
  t.height = 0.6f - 0.5f * seam + 0.35f * rivet + 0.04f * brushed;
  t.gloss = 0.75f * (1 - grime * 0.6f) * (1 - seam * 0.5f);
  return t;
}

Texel rust(const Context& c, float u, float v) {
  Texel t = metal(c, u, v);
  const float patch = fbm(u, v, 3, 5, c.seed + 20);
  // Wear moves the whole ramp down: rust starts at a noise value of 0.45 with wear 0 and at 0.1
  // with wear 1.
  const float m = smooth(0.45f - c.r.wear * 0.35f, 0.6f - c.r.wear * 0.35f, patch);
  const float scale = noise(u, v, 128, c.seed + 21) * 0.5f + fbm(u, v, 16, 3, c.seed + 22) * 0.5f;
  const Vec3 orange = Vec3(0.45f, 0.2f, 0.07f) * (0.7f + 0.6f * scale);
  const Vec3 brown = Vec3(0.22f, 0.1f, 0.05f);
  t.colour = mix(t.colour, mix(brown, orange, scale), m);
  // Height is blended with the same mask as colour and gloss, so thick rust also buries the seams
  // and rivets of the metal beneath.
  t.height = mix(t.height, 0.55f + 0.4f * scale, m);
  t.gloss = mix(t.gloss, 0.05f, m);
  return t;
}

Texel fabric(const Context& c, float u, float v) {
  constexpr int threads = 64;
  const float tu = frac(u * threads), tv = frac(v * threads);
  // The thread on top alternates like a chessboard, which makes a plain weave. The even thread
  // count keeps the pattern whole across the tile's edge.
  const bool warpOnTop = ((int(std::floor(u * threads)) + int(std::floor(v * threads))) & 1) == 0;
  // Half a sine wave per thread: 0 at its edges and 1 in the middle, for a round profile.
  const float warp = std::sin(tu * kTau * 0.5f), weft = std::sin(tv * kTau * 0.5f);
  const float top = warpOnTop ? warp * (0.6f + 0.4f * weft) : weft * (0.6f + 0.4f * warp);
  const float check = float((int(std::floor(u * 8)) + int(std::floor(v * 8))) & 1);
  const float stain = clamp01((fbm(u, v, 3, 4, c.seed + 1) - 0.7f + c.r.wear * 0.3f) * 3);
  Texel t;
  t.colour = mix(c.base, c.second, check * 0.5f) * (0.65f + 0.45f * top);
  t.colour *= 1 - 0.4f * stain;
  t.height = top;
  t.gloss = 0.05f;
  return t;
}

Texel glass(const Context& c, float u, float v) {
  const float smudge = fbm(u, v, 4, 5, c.seed);
  const float dirt = clamp01((smudge - 0.55f + c.r.wear * 0.3f) * 2);
  Texel t;
  t.colour = mix(c.base, c.second, dirt);
  // Dirt makes the pane more opaque, from 0.22 without any to 0.67 at most, and dulls the gloss
  // below.
  t.alpha = 0.22f + 0.45f * dirt;
  t.height = 0.5f + 0.08f * fbm(u, v, 2, 2, c.seed + 1);
  t.gloss = 0.95f - 0.5f * dirt;
  return t;
}

// base and second are used where the recipe names no colour of its own.
struct KindInfo {
  const char* name;
  Color base, second;
  SurfaceLook look;
  std::function<Texel(const Context&, float, float)> texel;
};

const std::vector<KindInfo>& kinds() {
  // Built on the first call and unchanged afterwards, so the pointers find() hands out stay valid.
  // A new row is enough to add a kind, and surfaceKinds lists the rows in this order.
  static const std::vector<KindInfo> k = {
      {"brick", {0.46f, 0.22f, 0.15f, 1}, {0.52f, 0.5f, 0.46f, 1}, {1.2f, 0.85f, 0.25f, false}, brick},
      {"plaster", {0.68f, 0.65f, 0.58f, 1}, {0.42f, 0.36f, 0.26f, 1}, {2.0f, 0.9f, 0.15f, false}, plaster},
      {"wallpaper", {0.42f, 0.45f, 0.36f, 1}, {0.62f, 0.58f, 0.42f, 1}, {1.0f, 0.85f, 0.2f, false}, wallpaper},
      {"planks", {0.42f, 0.27f, 0.15f, 1}, {0.2f, 0.2f, 0.18f, 1}, {1.6f, 0.7f, 0.3f, false},
       [](const Context& c, float u, float v) { return boards(c, u, v, 5, false, 0.3f); }},
      {"floorboards", {0.36f, 0.22f, 0.12f, 1}, {0.25f, 0.22f, 0.18f, 1}, {2.0f, 0.55f, 0.45f, false},
       [](const Context& c, float u, float v) { return boards(c, u, v, 8, true, 0.55f); }},
      {"concrete", {0.5f, 0.5f, 0.48f, 1}, {0.36f, 0.38f, 0.32f, 1}, {2.5f, 0.85f, 0.3f, false}, concrete},
      {"gravel", {0.42f, 0.4f, 0.37f, 1}, {0.5f, 0.42f, 0.33f, 1}, {1.0f, 0.9f, 0.2f, false}, gravel},
      {"grass", {0.16f, 0.26f, 0.09f, 1}, {0.3f, 0.22f, 0.14f, 1}, {1.5f, 0.9f, 0.15f, false}, grass},
      {"dirt", {0.3f, 0.22f, 0.15f, 1}, {0.42f, 0.38f, 0.33f, 1}, {2.0f, 0.92f, 0.15f, false}, dirt},
      {"metal", {0.48f, 0.5f, 0.53f, 1}, {0.25f, 0.22f, 0.2f, 1}, {1.5f, 0.35f, 0.9f, false}, metal},
      {"rust", {0.42f, 0.43f, 0.45f, 1}, {0.25f, 0.2f, 0.16f, 1}, {1.5f, 0.8f, 0.35f, false}, rust},
      {"fabric", {0.35f, 0.12f, 0.1f, 1}, {0.25f, 0.1f, 0.08f, 1}, {0.6f, 0.95f, 0.08f, false}, fabric},
      {"glass", {0.75f, 0.82f, 0.8f, 1}, {0.35f, 0.33f, 0.28f, 1}, {1.0f, 0.08f, 1.0f, true}, glass},
  };
  return k;
}

// The match is exact and case-sensitive; an unknown name gives null.
const KindInfo* find(std::string_view name) {
  for (const KindInfo& k : kinds())
    if (name == k.name) return &k;
  return nullptr;
}

// Clamps first, since colours can go above 1 after tinting, then rounds: 0.5 becomes 128.
uint8_t byte(float x) { return uint8_t(std::lround(clamp01(x) * 255)); }

}  // namespace

const std::vector<std::string>& surfaceKinds() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const KindInfo& k : kinds()) n.emplace_back(k.name);
    return n;
  }();
  return names;
}

bool isSurfaceKind(std::string_view kind) { return find(kind) != nullptr; }

SurfaceLook surfaceLook(std::string_view kind) {
  const KindInfo* k = find(kind);
  return k ? k->look : SurfaceLook{};
}

SurfaceTextures generateSurface(const SurfaceRecipe& recipe) {
  // Rounds the clamped size up to a power of two: 300 becomes 512, 5 becomes 16 and 5000 becomes
  // 1024.
  int size = 16;
  while (size < std::clamp(recipe.size, 16, 1024)) size *= 2;
  const KindInfo* k = find(recipe.kind);
  const Color base = recipe.base.value_or(k ? k->base : Color{0.5f, 0.5f, 0.5f, 1});
  const Color second = recipe.second.value_or(k ? k->second : Color{0.3f, 0.3f, 0.3f, 1});
  // Multiplying spreads neighbouring seeds far apart, so the small offsets the kinds add, such as
  // seed + 40, do not run into the next recipe's seeds.
  const Context ctx{recipe, rgb(base), rgb(second), 1.f / float(size), recipe.seed * 7919u + 13u};

  std::vector<Texel> texels(size_t(size) * size_t(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
      // Samples are taken at texel centres. An unknown kind is not an error: it yields default
      // grey texels of equal height, and so a flat normal of 128, 128, 255.
      texels[size_t(y) * size_t(size) + size_t(x)] = k ? k->texel(ctx, u, v) : Texel{};
    }

  SurfaceTextures out{Picture(size, size), Picture(size, size)};
  // Slopes are per texel; scaling by the size keeps the relief the same at any resolution.
  const float strength = 3.f * recipe.bump * float(size) / 256.f;
  // Neighbours wrap round to the opposite edge, so the normals there take account of the adjoining
  // copy of the tile.
  auto h = [&](int x, int y) { return texels[size_t(wrap(y, size)) * size_t(size) + size_t(wrap(x, size))].height; };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Texel& t = texels[size_t(y) * size_t(size) + size_t(x)];
      uint8_t* a = &out.albedo.pixels[(size_t(y) * size_t(size) + size_t(x)) * 4];
      a[0] = byte(t.colour.r);
      a[1] = byte(t.colour.g);
      a[2] = byte(t.colour.b);
      a[3] = byte(t.alpha);
      // Picture rows run down the image while v runs up it, hence the sign of the y slope.
      const Vec3 n = glm::normalize(Vec3{-(h(x + 1, y) - h(x - 1, y)) * 0.5f * strength,
                                         (h(x, y + 1) - h(x, y - 1)) * 0.5f * strength, 1.f});
      uint8_t* p = &out.normal.pixels[(size_t(y) * size_t(size) + size_t(x)) * 4];
      p[0] = byte(n.x * 0.5f + 0.5f);
      p[1] = byte(n.y * 0.5f + 0.5f);
      p[2] = byte(n.z * 0.5f + 0.5f);
      // Gloss travels in the normal picture's fourth channel, as the albedo's is taken by alpha.
      p[3] = byte(t.gloss);
    }
  return out;
}

}  // namespace engine::render
