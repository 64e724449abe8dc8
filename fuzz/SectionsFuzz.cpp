// Sections.dat: loading against the plain reading of the format, saving against the
// plain writing, a save read back giving the same tree, and a failed save leaving the
// old file byte for byte. The whole input is the section file; its last byte also
// picks whether the files are written at all, where the file lies, an item to rename
// and the fault of the second save.

#include <algorithm>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "sections/SectionFile.h"
#include "sections/SectionTree.h"

namespace {

struct TPlainItem {
    int level;
    std::string text;
    bool operator==(const TPlainItem&) const = default;
};

// Lines end at CR, LF or CR LF; byte 26 ends the text; lines of blanks alone are no
// items. A line with c leading blanks (spaces or tabs) after an item of level p gets
// level c + 1 when c <= p, else p + 1: it cannot sink more than one level.
std::vector<TPlainItem> PlainRead(std::string_view bytes)
{
    std::vector<TPlainItem> items = {{1, "<r>Vrij zoekresultaat"}};
    bytes = bytes.substr(0, std::min(bytes.find('\x1A'), bytes.size()));
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += bytes[i];
        }
    }
    for (const std::string& line : lines) {
        const size_t c = line.find_first_not_of(" \t");
        if (c == std::string::npos) continue;
        const int p = items.back().level;
        const int level = static_cast<int>(c) <= p ? static_cast<int>(c) + 1 : p + 1;
        items.push_back({level, line.substr(c)});
    }
    return items;
}

std::string PlainWrite(const std::vector<TPlainItem>& items)
{
    std::string out;
    for (size_t i = 1; i < items.size(); ++i) {
        out += std::string(static_cast<size_t>(items[i].level - 1), ' ');
        for (char c : items[i].text) out += (c == '\r' || c == '\n' || c == '\x1A') ? ' ' : c;
        out += "\r\n";
    }
    return out;
}

std::vector<TPlainItem> ItemsOf(const TSectionTree& tree)
{
    std::vector<TPlainItem> items;
    for (int i = 1; i <= tree.Count(); ++i) items.push_back({tree.Level(i), tree.Text(i)});
    return items;
}

std::string Describe(const std::vector<TPlainItem>& items)
{
    std::string out;
    for (const TPlainItem& item : items) out += "\n    " + std::to_string(item.level) + " " + Shown(item.text);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file(reinterpret_cast<const char*>(data), size);
    const uint8_t options = size ? data[size - 1] : 0;

    // The bytes alone, in memory: read, written, read back.
    {
        TSectionTree tree;
        tree.Append(1, "<r>Vrij zoekresultaat");
        AddSectionLines(tree, file);
        const std::vector<TPlainItem> want = PlainRead(file);
        FUZZ_CHECK(ItemsOf(tree) == want, "read" + Describe(ItemsOf(tree)) + "\n  read plainly" + Describe(want));
        const std::string written = FormatSectionFile(tree);
        FUZZ_CHECK(written == PlainWrite(want), "written " + Shown(written));
        FUZZ_CHECK(PlainRead(written) == want, "what is written reads back as the same tree");
    }
    // The files, for every other input: they cost far more than the reading.
    if (!(options & 0x40)) return 0;
    static const auto base = FreshScratchFolder();
    const auto user = UserSectionFilePath(base);
    std::error_code ec;
    std::filesystem::remove_all(base / "User", ec);
    std::filesystem::create_directories(base / "D", ec);

    // The user's file, or the shipped one alone, or the shipped one beside an empty
    // user file, which wins.
    const int place = options % 3;
    std::vector<TPlainItem> want = PlainRead(file);
    if (place == 0) {
        std::filesystem::create_directories(base / "User");
        WriteFileBytes(user, file);
    } else {
        WriteFileBytes(ShippedSectionFilePath(base), file);
        if (place == 2) {
            std::filesystem::create_directories(base / "User");
            WriteFileBytes(user, "");
            want.resize(1);
        }
    }

    TSectionTree tree;
    LoadSections(tree, base);
    FUZZ_CHECK(ItemsOf(tree) == want, "loaded" + Describe(ItemsOf(tree)) + "\n  read plainly" + Describe(want));
    for (int i = 1; i <= tree.Count(); ++i) FUZZ_CHECK(!tree.Expanded(i), "every item collapsed");
    FUZZ_CHECK(tree.Selected() == 1, "item 1 selected");

    // Saved, the file is the plain writing of the tree, and reads back as the same tree.
    FUZZ_CHECK(SaveSections(tree, base), "the save");
    const std::string saved = ReadFileBytes(user);
    FUZZ_CHECK(saved == PlainWrite(want), "saved " + Shown(saved));
    FUZZ_CHECK(PlainRead(saved) == want, "the saved file reads back as the same tree");

    // A renamed item with any bytes in its name, saved with a fault: the old file stays
    // as it was and nothing is left beside it.
    if (tree.Count() >= 2) {
        const int item = 2 + static_cast<int>((options >> 2) % static_cast<unsigned>(tree.Count() - 1));
        const std::string name = file.substr(0, std::min<size_t>(file.size(), 40));
        tree.SetText(item, "<r>" + name);
        want[static_cast<size_t>(item - 1)].text = "<r>" + name;
    }
    TSaveFaults faults;
    if (options & 0x80)
        faults.FailReplace = true;
    else
        faults.FailAfterBytes = static_cast<long long>((options >> 4) & 3) * static_cast<long long>(saved.size()) / 4;
    const bool faulty = faults.FailReplace || static_cast<size_t>(faults.FailAfterBytes) < PlainWrite(want).size();
    FUZZ_CHECK(SaveSections(tree, base, &faults) == !faulty, "the save with a fault gives false");
    if (faulty) {
        FUZZ_CHECK(ReadFileBytes(user) == saved, "a failed save keeps the old file");
        FUZZ_CHECK(!std::filesystem::exists(user.string() + ".new"), "a failed save leaves nothing behind");
        FUZZ_CHECK(SaveSections(tree, base), "the save after it");
    }
    const std::string resaved = ReadFileBytes(user);
    FUZZ_CHECK(resaved == PlainWrite(want), "saved after renaming " + Shown(resaved));
    std::vector<TPlainItem> back = want;
    for (TPlainItem& item : back)
        std::replace_if(
            item.text.begin(), item.text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\x1A'; }, ' ');
    TSectionTree reread;
    LoadSections(reread, base);
    FUZZ_CHECK(ItemsOf(reread) == back, "read back" + Describe(ItemsOf(reread)) + "\n  saved" + Describe(back));
    return 0;
}
