// parveldb sections dump: a section file's tree as the program loads it, so that a
// hand-edited file can be checked before the program reads it.

#include <filesystem>
#include <iomanip>
#include <ostream>
#include <string>

#include "sections/SectionFile.h"
#include "sections/SectionText.h"
#include "tools/parveldb/Command.h"
#include "tools/parveldb/Cp1252.h"

namespace {

const char* KindName(TSectionKind kind)
{
    switch (kind) {
    case TSectionKind::Section:
        return "section";
    case TSectionKind::Subsection:
        return "subsection";
    case TSectionKind::Other:
        return "other";
    }
    return "other";
}

// What may surprise in an item of a hand-edited file, if anything.
std::string Remark(const TSectionTree& tree, int index)
{
    const std::string& text = tree.Text(index);
    if (IsSubsectionPrefix(text) && !IsSubsectionStrict(text)) return "cannot be opened or chosen: its name holds <r>";
    if (IsSubsectionPrefix(text) && !ListFileName(text))
        return "no list file: \"" + Cp1252ToUtf8(ListDigits(text)) + "\" is not plain digits";
    if (SectionKindOf(tree.Text(tree.Parent(index))) == TSectionKind::Subsection) return "placed below a subsection";
    return {};
}

int RunSectionsDump(const CommandArgs& args, CommandIo& io)
{
    ParsedArgs parsed;
    std::string error;
    if (!ParseArgs(args, {}, parsed, error)) return UsageError(io, "sections dump", error);
    if (parsed.positional.size() != 1) return UsageError(io, "sections dump", "give exactly one section file");
    const std::string& name = parsed.positional[0];
    const std::filesystem::path path = Utf8Path(name);

    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        io.err << "parveldb sections dump: " << name << ": no such file\n";
        return kExitBadInput;
    }
    TSectionTree tree;
    tree.Append(1, std::string(kFreeResultText));
    const bool complete = ReadSectionFile(tree, path);

    io.out << "index  level  kind        number  name\n";
    for (int i = 1; i <= tree.Count(); ++i) {
        const std::string& text = tree.Text(i);
        const TSectionKind kind = SectionKindOf(text);
        io.out << std::setw(5) << i << "  " << std::setw(5) << tree.Level(i) << "  " << std::left << std::setw(10)
               << KindName(kind) << std::right << "  " << std::setw(6);
        if (kind == TSectionKind::Subsection)
            io.out << ListNumber(text);
        else
            io.out << "";
        io.out << "  " << std::string(2 * static_cast<size_t>(tree.Level(i) - 1), ' ') << Cp1252ToUtf8(ShownName(text));
        const std::string remark = Remark(tree, i);
        if (!remark.empty()) io.out << "   [" << remark << "]";
        io.out << '\n';
    }
    io.out << "next list number: " << NextListNumber(tree) << '\n';
    if (!complete) {
        io.err << "parveldb sections dump: " << name
               << " could not be read to its end; the items before the error are shown\n";
        return kExitBadInput;
    }
    return kExitOk;
}

const CommandRegistration sectionsDumpCmd{
    {"sections dump", "Sections.dat",
     "Shows a section file's tree as the program loads it (index, level, kind, list number, name).",
     "Item 1, the free search result, comes first, as in the program. Names are shown\n"
     "indented by level and converted from Windows-1252 to UTF-8. Subsections that the\n"
     "program cannot open, or whose list number is not plain digits (so that they have\n"
     "no list file), are marked, and so are items placed below a subsection. Lines indented deeper than one level below the line\n"
     "before are placed one level below it, as the program reads them.\n",
     RunSectionsDump}};

}  // namespace
