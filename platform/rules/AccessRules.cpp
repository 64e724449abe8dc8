#include "platform/rules/AccessRules.h"

#include <algorithm>
#include <numeric>

std::string WithoutAccelMarks(std::string_view caption)
{
    std::string out;
    out.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;  // the mark goes; "&&" leaves one "&"
        else if (caption[i] == '&')
            continue;
        out += caption[i];
    }
    return out;
}

std::string AccessibleNameOf(std::string_view given, std::string_view caption, bool captionShowsAccel,
                             std::string_view hint)
{
    if (!given.empty()) return std::string(given);
    std::string shown = captionShowsAccel ? WithoutAccelMarks(caption) : std::string(caption);
    if (!shown.empty()) return shown;
    return std::string(hint);
}

std::vector<int> ReadingOrder(const std::vector<TReadBox>& boxes, const std::vector<int>& columnStarts)
{
    const auto column = [&](int left) {
        return static_cast<int>(
            std::count_if(columnStarts.begin(), columnStarts.end(), [left](int start) { return left >= start; }));
    };
    std::vector<int> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const TReadBox& x = boxes[static_cast<size_t>(a)];
        const TReadBox& y = boxes[static_cast<size_t>(b)];
        const int cx = column(x.Left), cy = column(y.Left);
        if (cx != cy) return cx < cy;
        if (x.Top != y.Top) return x.Top < y.Top;
        return x.Left < y.Left;
    });
    return order;
}

namespace {

std::string KeyName(unsigned key)
{
    switch (key) {
    case keys::Back:
        return "Backspace";
    case keys::Tab:
        return "Tab";
    case keys::Enter:
        return "Enter";
    case keys::Escape:
        return "Esc";
    case keys::Space:
        return "Spatie";
    case keys::PageUp:
        return "Page Up";
    case keys::PageDown:
        return "Page Down";
    case keys::End:
        return "End";
    case keys::Home:
        return "Home";
    case keys::Left:
        return "Pijl links";
    case keys::Up:
        return "Pijl omhoog";
    case keys::Right:
        return "Pijl rechts";
    case keys::Down:
        return "Pijl omlaag";
    case keys::Insert:
        return "Insert";
    case keys::Delete:
        return "Delete";
    default:
        break;
    }
    if (key >= keys::F1 && key < keys::F1 + 24) return "F" + std::to_string(key - keys::F1 + 1);
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
    return "#" + std::to_string(key);
}

}  // namespace

std::string ChordText(const TKeyChord& chord)
{
    std::string out;
    if (chord.Ctrl) out += "Ctrl+";
    if (chord.Shift) out += "Shift+";
    if (chord.Alt) out += "Alt+";
    return out + KeyName(chord.Key);
}
