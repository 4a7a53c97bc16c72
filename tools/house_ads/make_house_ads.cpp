// Draws the house-ad pictures: the built-in ones the game ships in data/house_ads/ (PNG) and
// the sample server's downloads in tools/house_ads_sample/ (JPEG), each a poster of one of
// the maker's (made-up) games: a sky gradient, a skyline of blocks, a sun and the title (the
// store button is the game's own, drawn over the picture).
//   make_house_ads SOURCE_DIR      (writes both folders; the output is committed)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// top and bottom are the ends of the sky gradient. ground paints both the blocks and the strip
// below them, so the skyline reads as one silhouette, and accent is the sun. The tables in main
// fill these by position and give no alpha, which leaves it 0; mix() and fill() write 255 instead.
struct Look {
  SDL_Color top, bottom, ground, accent;
};

struct Game {
  const char* name;
  const char* tagline;
  Look look;
};

constexpr const char* k_font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Blends each channel on its own, with t running from 0 (a) to 1 (b). The difference is taken as
// int, so a falling channel works too: 40 to 230 at t = 0.5 gives 40 + 95 = 135.
Uint32 mix(SDL_PixelFormat* f, SDL_Color a, SDL_Color b, float t) {
  auto l = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(x + (y - x) * t); };
  return SDL_MapRGBA(f, l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), 255);
}

// SDL clips the rectangle to the surface, so callers may pass one that runs over an edge.
void fill(SDL_Surface* s, int x, int y, int w, int h, SDL_Color c) {
  SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
}

// Centres the words across the surface, with cy as the middle of their height. A font is opened at
// one size, so each call opens its own and closes it again.
void text(SDL_Surface* s, const char* words, int size, SDL_Color color, int cy, bool shadow = true) {
  TTF_Font* font = TTF_OpenFont(k_font, size);
  if (!font) return;
  if (shadow) {
    // The shadow goes first so the words cover it. Its offset grows with the type: size 80 moves
    // it 80 / 16 + 1 = 6 pixels right and down.
    if (SDL_Surface* t = TTF_RenderUTF8_Blended(font, words, SDL_Color{0, 0, 0, 200})) {
      SDL_Rect at{(s->w - t->w) / 2 + size / 16 + 1, cy - t->h / 2 + size / 16 + 1, 0, 0};
      SDL_BlitSurface(t, nullptr, s, &at);
      SDL_FreeSurface(t);
    }
  }
  if (SDL_Surface* t = TTF_RenderUTF8_Blended(font, words, color)) {
    SDL_Rect at{(s->w - t->w) / 2, cy - t->h / 2, 0, 0};
    SDL_BlitSurface(t, nullptr, s, &at);
    SDL_FreeSurface(t);
  }
  TTF_CloseFont(font);
}

/// The poster of `game`, `w` by `h`; an icon (square) leaves out the tagline.
SDL_Surface* poster(const Game& game, int w, int h, unsigned seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  const Look& k = game.look;
  for (int y = 0; y < h; ++y) {
    SDL_Rect row{0, y, w, 1};
    SDL_FillRect(s, &row, mix(s->format, k.top, k.bottom, float(y) / float(h)));
  }
  // The sun.
  const int sun_r = h / 8, sun_x = w * 5 / 6, sun_y = h * 2 / 5;
  // One strip per row, its half width taken from the circle. With h = 720 the radius is 90, and at
  // y = 54 half is sqrt(8100 - 2916) = 72. Drawn before the skyline, so blocks can stand in front
  // of the sun.
  for (int y = -sun_r; y <= sun_r; ++y) {
    const int half = static_cast<int>(std::sqrt(float(sun_r * sun_r - y * y)));
    fill(s, sun_x - half, sun_y + y, 2 * half, 1, k.accent);
  }
  // A skyline of blocks on the ground.
  const int ground = h * 3 / 4;
  // Unsigned arithmetic wraps, so a seed gives the same skyline on every run and the pictures can
  // be regenerated unchanged.
  unsigned r = seed * 2654435761u + 1;
  for (int x = 0; x < w;) {
    r = r * 1103515245u + 12345u;
    // The shifts keep the values non-negative as int. For w = 1280 a block is 53 to 144 wide; the
    // width must stay above zero or the loop would not end.
    const int bw = w / 24 + int(r >> 20) % (w / 14 + 1);
    const int bh = h / 10 + int(r >> 8) % (h / 3);
    // The block is 4 pixels narrower than its step, which leaves a gap of sky before the next one.
    fill(s, x, ground - bh, bw - 4, bh, k.ground);
    x += bw;
  }
  fill(s, 0, ground, w, h - ground, k.ground);
  // The shape alone picks the layout. A 1280 by 720 poster gets an 80 pixel title at y = 120 and a
  // 32 pixel tagline at y = 200; a 256 icon gets a 28 pixel title at y = 224, on the ground strip
  // that starts at 192.
  const bool icon = w == h;
  const bool wide = w > h;
  text(s, game.name, icon ? h / 9 : (wide ? h / 9 : w / 11), SDL_Color{255, 255, 255, 255}, icon ? h * 7 / 8 : h / 6);
  if (!icon) text(s, game.tagline, wide ? h / 22 : w / 24, SDL_Color{255, 240, 200, 255}, h / 6 + h / 9);
  return s;
}

// Takes over the surface and frees it whether or not the write succeeds, so callers can pass
// poster() straight in. Only the exact extension .jpg selects JPEG; anything else is written as
// PNG.
bool save(SDL_Surface* s, const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  const bool jpeg = file.extension() == ".jpg";
  const int rc = jpeg ? IMG_SaveJPG(s, file.c_str(), 85) : IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), IMG_GetError());
  return rc == 0;
}

}  // namespace

// Stops at the first picture that cannot be written, leaving the earlier ones on disk.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_house_ads SOURCE_DIR\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  if (TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) == 0) return 1;

  // Built in: five interstitial posters (slots 0..4) and five icon games (slots 1..5).
  const std::vector<Game> built_in = {
      {"SKYLINE RAID", "Fly low. Strike fast.", {{40, 70, 140}, {230, 140, 80}, {30, 30, 45}, {255, 200, 90}}},
      {"IRON CONVOY", "Escort the trucks through the pass.", {{60, 90, 70}, {200, 190, 120}, {40, 45, 35}, {240, 220, 120}}},
      {"FROST SNIPER", "One shot in the white silence.", {{150, 190, 230}, {235, 245, 255}, {70, 90, 120}, {255, 255, 255}}},
      {"HARBOR SIEGE", "Hold the docks until dawn.", {{20, 30, 70}, {120, 60, 110}, {20, 20, 30}, {255, 150, 80}}},
      {"DESERT PATROL", "Sand, heat and no backup.", {{200, 120, 60}, {250, 220, 150}, {110, 70, 40}, {255, 240, 180}}},
  };
  const std::filesystem::path data = root / "data/house_ads";
  for (size_t i = 0; i < built_in.size(); ++i) {
    // Posters count from 0 and icons from 1, so the first game becomes inst_0.png and icon_1.png.
    // The separate seed ranges give a game's poster and icon different skylines.
    if (!save(poster(built_in[i], 1280, 720, unsigned(i + 1)), data / ("inst_" + std::to_string(i) + ".png"))) return 1;
    if (!save(poster(built_in[i], 256, 256, unsigned(i + 11)), data / ("icon_" + std::to_string(i + 1) + ".png"))) return 1;
  }

  // The sample server: eight interstitials, five icon games.
  const std::vector<Game> sample = {
      {"NIGHT OPS", "Downloaded from the house-ads server", {{10, 15, 40}, {40, 60, 120}, {5, 5, 15}, {180, 220, 255}}},
      {"CANYON RALLY", "Downloaded from the house-ads server", {{180, 80, 40}, {250, 190, 120}, {90, 40, 20}, {255, 230, 150}}},
      {"STEEL ARENA", "Downloaded from the house-ads server", {{70, 70, 80}, {170, 170, 180}, {35, 35, 40}, {250, 90, 60}}},
      {"GLACIER COMMANDO", "Downloaded from the house-ads server", {{90, 160, 200}, {220, 240, 250}, {60, 90, 110}, {255, 255, 240}}},
      {"ROOFTOP RUNNER", "Downloaded from the house-ads server", {{120, 40, 120}, {250, 120, 120}, {40, 15, 40}, {255, 220, 90}}},
      {"JUNGLE OUTPOST", "Downloaded from the house-ads server", {{30, 90, 40}, {150, 200, 90}, {15, 40, 20}, {240, 250, 140}}},
      {"BAY DEFENDER", "Downloaded from the house-ads server", {{20, 60, 110}, {90, 170, 200}, {10, 30, 50}, {255, 200, 120}}},
      {"STORM PILOT", "Downloaded from the house-ads server", {{50, 50, 70}, {130, 130, 160}, {25, 25, 35}, {200, 230, 255}}},
  };
  const std::filesystem::path server = root / "tools/house_ads_sample";
  for (size_t i = 0; i < sample.size(); ++i) {
    if (!save(poster(sample[i], 1280, 720, unsigned(i + 21)), server / "inst" / (std::to_string(i + 1) + ".jpg"))) return 1;
  }
  const char* icon_ids[] = {"ironhollow-nightops", "ironhollow-canyonrally", "ironhollow-steelarena",
                            "ironhollow-glaciercommando", "ironhollow-rooftoprunner"};
  // Icon ids pair with the first five sample games by position, so reordering either list puts a
  // picture under another game's id.
  for (size_t i = 0; i < 5; ++i) {
    if (!save(poster(sample[i], 256, 256, unsigned(i + 31)), server / "icons" / (std::string(icon_ids[i]) + ".jpg"))) return 1;
  }
  TTF_Quit();
  IMG_Quit();
  return 0;
}
