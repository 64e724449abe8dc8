#include "db/search/TermFinder.h"

#include <cstdint>
#include <cstring>

#include "db/search/ByteRank.h"
#include "db/search/Fold.h"
#include "db/search/Keywords.h"
#include "db/simd/Kernels.h"
#include "db/simd/PairScan.h"
#include "db/simd/VectorWidth.h"

TTermFinder::TTermFinder(const std::string& term, bool foldText) : term_(term), fold_(foldText)
{
    const auto commonness = [this](size_t i) { return Commonness(static_cast<unsigned char>(term_[i])); };
    for (size_t i = 1; i < term_.size(); ++i)
        if (commonness(i) < commonness(rare_)) rare_ = i;
    second_ = rare_ == 0 && term_.size() > 1 ? 1 : 0;
    for (size_t i = 0; i < term_.size(); ++i)
        if (i != rare_ && (second_ == rare_ || commonness(i) < commonness(second_))) second_ = i;
}

namespace {

using TBlock = TLanes16;

TBlock Broadcast(unsigned char c) { return TBlock{} + c; }

TBlock LoadBlock(const unsigned char* at)
{
    TBlock b;
    std::memcpy(&b, at, 16);
    return b;
}

}  // namespace

// The scan compares two bytes of the term at once in sixteen places at a time. A letter a
// to z of the term is compared with the text's byte with its 0x20 bit set, which is the
// letter itself exactly when the byte is that letter or its capital; other bytes are
// compared as they are.
size_t TTermFinder::Find(const char* text, size_t n, size_t from) const
{
    const size_t m = term_.size();
    if (m == 0 || !text || n < m || from > n - m) return npos;
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    const auto* p = reinterpret_cast<const unsigned char*>(term_.data());
    const size_t last = n - m;  // the last place the term can start
    const auto caseBit = [this](unsigned char c) -> unsigned char { return fold_ && c >= 'a' && c <= 'z' ? 0x20 : 0; };
    const TBlock want1 = Broadcast(p[rare_]), want2 = Broadcast(p[second_]);
    const TBlock or1 = Broadcast(caseBit(p[rare_])), or2 = Broadcast(caseBit(p[second_]));
    const auto hits = [&](size_t at) -> uint32_t {
        const TBlock x1 = LoadBlock(t + at + rare_) | or1;
        const TBlock x2 = LoadBlock(t + at + second_) | or2;
        return LaneBits((TBlock)(x1 == want1) & (TBlock)(x2 == want2));
    };
    // The places whose bit is set in bits, from at on, compared in full.
    const auto verify = [&](size_t at, uint32_t bits) -> size_t {
        for (; bits; bits &= bits - 1) {
            const size_t place = at + static_cast<size_t>(__builtin_ctz(bits));
            if (place >= from && place <= last && SameFrom(t + place, p, m, fold_)) return place;
        }
        return npos;
    };
    size_t pos = from;
#if defined(PARVEL_WIDE_SCAN)
    if (last - pos >= 64 && VectorWidth() >= 1) {
        const size_t at = ScanWide(t, pos, last, p, m, rare_, second_, fold_, caseBit(p[rare_]), caseBit(p[second_]));
        if (at != npos) return at;
    }
#endif
    if (last - pos + 1 >= 16) {
        if (const size_t at =
                ScanPairs<TBlock>(t, pos, last, p, m, rare_, second_, fold_, caseBit(p[rare_]), caseBit(p[second_]));
            at != npos)
            return at;
        for (; pos + 15 <= last; pos += 16)
            if (const uint32_t bits = hits(pos))
                if (const size_t at = verify(pos, bits); at != npos) return at;
        // The rest as one block that overlaps places already looked at.
        return pos <= last ? verify(last - 15, hits(last - 15) & ~((1u << (pos - (last - 15))) - 1)) : npos;
    }
    for (; pos <= last; ++pos)
        if (SameFrom(t + pos, p, m, fold_)) return pos;
    return npos;
}

bool TTermFinder::StandsAlone(const char* text, size_t n, size_t k, size_t m)
{
    // Lowercasing keeps a byte a word character or not, so the text's own bytes serve.
    const bool startsWord = k == 0 || !IsWordChar(static_cast<unsigned char>(text[k - 1]));
    const bool endsWord = k + m == n || !IsWordChar(static_cast<unsigned char>(text[k + m]));
    return startsWord && endsWord;
}

bool TTermFinder::OccursAsWholeWords(const char* text, size_t n) const
{
    const size_t m = term_.size();
    for (size_t k = Find(text, n, 0); k != npos; k = Find(text, n, k + 1))
        if (StandsAlone(text, n, k, m)) return true;
    return false;
}
