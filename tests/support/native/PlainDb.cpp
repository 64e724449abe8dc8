/*
 * Reads a database file held in memory into plain records, checking the bytes left before each
 * piece, and turns such records back into file bytes through DbFileBytes. Input that ends early
 * keeps the records completed before the cut, with Result false.
 */
#include "tests/support/native/PlainDb.h"

#include "db/DbFileWriter.h"
#include "db/iDbRecs.h"

namespace {

// Starts from the highest byte, so 34 12 gives 0x1234; the caller must check first that width
// bytes exist at this offset.
uint32_t Little(std::string_view bytes, size_t at, int width)
{
    uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

std::string Decoded(std::string_view bytes)
{
    std::string out;
    for (char c : bytes) out += static_cast<char>(SubstituteByte(static_cast<uint8_t>(c)));
    return out;
}

}  // namespace

TPlainDb ReadPlainDb(std::string_view bytes)
{
    TPlainDb db;
    if (bytes.size() < 4) return db;
    db.Result = true;
    db.Announced = static_cast<int32_t>(Little(bytes, 0, 4));
    size_t at = 4;
    // A negative count runs no rounds and leaves Result true; the 64-bit index can step past
    // 2147483647 without overflow.
    for (int64_t i = 1; i <= db.Announced; ++i) {
        // The offset never passes the end, so this unsigned subtraction cannot wrap.
        if (bytes.size() - at < 8) {
            db.Result = false;
            break;
        }
        TPlainRecord rec;
        rec.Id = static_cast<int32_t>(Little(bytes, at, 4));
        const size_t infoLen = Little(bytes, at + 4, 2);
        const size_t textLen = Little(bytes, at + 6, 2);
        at += 8;
        if (bytes.size() - at < infoLen) {
            db.Result = false;
            break;
        }
        rec.Info = Decoded(bytes.substr(at, infoLen));
        at += infoLen;
        if (bytes.size() - at < textLen) {
            db.Result = false;
            break;
        }
        rec.Text = Decoded(bytes.substr(at, textLen));
        at += textLen;
        if (rec.Info.empty() && rec.Text.empty()) rec.Id = 0;
        db.Records.push_back(std::move(rec));
    }
    return db;
}

std::string PlainDbBytes(const std::vector<TPlainRecord>& records)
{
    std::vector<TDbFileRecord> file;
    for (const TPlainRecord& r : records) file.push_back({r.Id, r.Info, r.Text});
    return DbFileBytes(file);
}
