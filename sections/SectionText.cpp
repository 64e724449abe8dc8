#include "sections/SectionText.h"

#include "db/ListFiles.h"

#include <climits>

namespace {

constexpr std::string_view kSectionMark = "<r>";
constexpr std::string_view kSubsectionMark = "<#";

}  // namespace

bool IsSectionText(std::string_view text) { return text.starts_with(kSectionMark); }

bool IsSubsectionPrefix(std::string_view text)
{
    return text.starts_with(kSubsectionMark) && text.find('>') != std::string_view::npos;
}

bool IsSubsectionStrict(std::string_view text)
{
    return IsSubsectionPrefix(text) && text.find(kSectionMark) == std::string_view::npos;
}

TSectionKind SectionKindOf(std::string_view text)
{
    if (IsSectionText(text)) return TSectionKind::Section;
    if (IsSubsectionPrefix(text)) return TSectionKind::Subsection;
    return TSectionKind::Other;
}

std::string_view ListDigits(std::string_view text)
{
    if (!IsSubsectionPrefix(text)) return {};
    // The text begins with "<#", so its first ">" lies at position 2 or later.
    return text.substr(2, text.find('>') - 2);
}

int ParseListNumber(std::string_view digits)
{
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    if (!IsListNumberText(digits)) return 0;
    // Accumulate negatively so that INT_MIN itself fits.
    long long value = 0;
    for (char c : digits) {
        value = value * 10 - (c - '0');
        if (value < INT_MIN) return 0;
    }
    if (!negative) {
        value = -value;
        if (value > INT_MAX) return 0;
    }
    return static_cast<int>(value);
}

int ListNumber(std::string_view text) { return ParseListNumber(ListDigits(text)); }

std::string_view ShownName(std::string_view text)
{
    if (IsSectionText(text)) return text.substr(kSectionMark.size());
    if (IsSubsectionPrefix(text)) return text.substr(text.find('>') + 1);
    return text;
}

std::string_view RowText(std::string_view text)
{
    if (IsSectionText(text)) text.remove_prefix(kSectionMark.size());
    if (IsSubsectionPrefix(text)) text.remove_prefix(text.find('>') + 1);
    return text;
}

std::string MakeSectionText(std::string_view name)
{
    std::string text(kSectionMark);
    text += name;
    return text;
}

std::string MakeSubsectionText(int listNumber, std::string_view name)
{
    std::string text(kSubsectionMark);
    text += std::to_string(listNumber);
    text += '>';
    text += name;
    return text;
}

std::optional<std::string> RenamedText(std::string_view text, std::string_view newName)
{
    if (IsSectionText(text)) return MakeSectionText(newName);
    if (IsSubsectionPrefix(text)) {
        std::string renamed(text.substr(0, text.find('>') + 1));
        renamed += newName;
        return renamed;
    }
    return std::nullopt;
}

std::optional<std::string> ListFileName(std::string_view text)
{
    if (!IsSubsectionStrict(text)) return std::nullopt;
    std::string_view digits = ListDigits(text);
    if (!IsListNumberText(digits)) return std::nullopt;
    std::string name(digits);
    name += ".dat";
    return name;
}

bool IsListSubsection(std::string_view text) { return ListFileName(text).has_value(); }

bool IsSubsectionWithoutList(std::string_view text) { return IsSubsectionStrict(text) && !IsListSubsection(text); }

// The list file paths and their digits-only rule live with the list files themselves.
std::optional<std::filesystem::path> UserListPath(const std::filesystem::path& base, std::string_view text)
{
    if (!ListFileName(text)) return std::nullopt;
    return UserListFile(base, ListDigits(text));
}

std::optional<std::filesystem::path> ShippedListPath(const std::filesystem::path& base, std::string_view text)
{
    if (!ListFileName(text)) return std::nullopt;
    return ShippedListFile(base, ListDigits(text));
}
