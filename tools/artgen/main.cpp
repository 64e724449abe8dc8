// artgen: draws the program's pictures, icons, cursors and glyphs and writes
// them as Windows picture files.
//   artgen DIR          writes every file into DIR
//   artgen --check DIR  exits 1 when a file in DIR differs from what it would write
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "res/draw/Art.h"
#include "tools/artgen/Formats.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

struct Output {
    std::string name;
    std::function<std::vector<uint8_t>()> make;
};

Indexed PaletteSwatch(const ColourTable& table)
{
    Indexed pic{10, 10, table, std::vector<uint8_t>(100)};
    for (int i = 0; i < 100; ++i) pic.pixels[i] = static_cast<uint8_t>(i * table.size() / 100);
    return pic;
}

// A picture in both variants: a table of its own, and the shared 256 colours.
void Picture(std::vector<Output>& out, const std::string& name, std::function<Raster()> draw)
{
    auto raster = std::make_shared<std::optional<Raster>>();
    auto get = [raster, draw]() -> const Raster& {
        if (!*raster) raster->emplace(draw());
        return **raster;
    };
    out.push_back({name + ".bmp", [get] {
                       const Raster& r = get();
                       return BmpIndexed(Reduce(r, AdaptiveTable(r, 256), true), 8);
                   }});
    out.push_back({name + "256.bmp", [get] { return BmpIndexed(Reduce(get(), Shared256(), true), 8); }});
}

std::vector<Output> AllOutputs()
{
    std::vector<Output> out;
    out.push_back({"pal16.bmp", [] { return BmpIndexed(PaletteSwatch(Standard16()), 4); }});
    out.push_back({"pal256.bmp", [] { return BmpIndexed(PaletteSwatch(Shared256()), 8); }});
    Picture(out, "about", [] { return AboutPicture(); });
    Picture(out, "intro", [] { return IntroPicture(); });
    Picture(out, "bk6x4", [] { return MainBackground(1.0f); });
    Picture(out, "bk8x6", [] { return MainBackground(1.25f); });
    Picture(out, "bk10x7", [] { return MainBackground(1.6f); });
    out.push_back({"parvel.ico", [] { return Icon16(WindowIcon()); }});
    out.push_back({"dialogtile.ico", [] { return Icon16(DialogTile()); }});
    const std::pair<NavKind, const char*> kinds[] = {
        {NavKind::First, "first"}, {NavKind::Previous, "previous"}, {NavKind::Next, "next"}, {NavKind::Last, "last"}};
    const std::pair<NavLook, const char*> looks[] = {
        {NavLook::Up, "up"}, {NavLook::Down, "down"}, {NavLook::Disabled, "disabled"}};
    for (auto [kind, kname] : kinds)
        for (auto [look, lname] : looks)
            out.push_back(
                {std::string(kname) + "-" + lname + ".ico", [kind, look] { return Icon16(NavGlyph(kind, look)); }});
    const std::pair<SpinLook, const char*> spins[] = {{SpinLook::Normal, ""},
                                                      {SpinLook::Hot, "-hot"},
                                                      {SpinLook::Pressed, "-pressed"},
                                                      {SpinLook::Disabled, "-disabled"}};
    for (bool up : {true, false})
        for (auto [look, lname] : spins)
            out.push_back({std::string(up ? "spin-up" : "spin-down") + lname + ".bmp",
                           [up, look] { return Bmp24(SpinGlyph(up, look)); }});
    out.push_back({"hand.cur", [] { return CursorMono(HandCursor(), kHandHotX, kHandHotY); }});
    out.push_back({"handnofingers.cur", [] { return CursorMono(HandNoFingersCursor(), kFistHotX, kFistHotY); }});
    return out;
}

std::vector<uint8_t> ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv)
{
    bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: artgen [--check] DIR\n");
        return 2;
    }
    fs::path dir = argv[argc - 1];
    std::error_code ec;
    if (!check) fs::create_directories(dir, ec);
    int stale = 0;
    for (const Output& o : AllOutputs()) {
        std::vector<uint8_t> bytes = o.make();
        fs::path p = dir / o.name;
        if (check) {
            if (ReadAll(p) != bytes) {
                std::fprintf(stderr, "out of date: %s\n", p.string().c_str());
                ++stale;
            }
            continue;
        }
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            std::fprintf(stderr, "cannot write %s\n", p.string().c_str());
            return 1;
        }
    }
    return stale == 0 ? 0 : 1;
}
