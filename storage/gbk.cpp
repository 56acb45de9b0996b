// SPDX-License-Identifier: GPL-3.0-or-later

#include "gbk.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "errors.h"
#include "filebytes.h"
#include "message.h"
#include "texts.h"

namespace tavelko::storage {

namespace {

// Converts text between GBK and UTF-8 piece by piece, ICU doing the mapping through a UTF-16 pivot
// buffer while long ASCII runs bypass it. A Transcoder takes input through add(), gathers output
// in a chunk handed to the sink whenever it fills, and passes on the remainder in finish(), so the
// output is complete only after that call. The string and file functions are thin layers over it;
// checkutf8 stands apart and only validates. Input that cannot be converted ends in a Failure,
// never in a substitute.
struct Closer {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, Closer>;

// Leaves the error as the converter reported it, so conversion stops there. ICU's own
// stop callback would silently skip default-ignorable characters such as U+00AD.
void stopfrom(const void*, UConverterFromUnicodeArgs*, const UChar*, int32_t, UChar32, UConverterCallbackReason,
              UErrorCode*)
{}

// A converter that stops at the first character it cannot convert, either way.
Converter open(const char* name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open(name, &status));
    if (U_FAILURE(status))
        throw Failure(std::string("ICU: ") + u_errorName(status));
    // ICU's default callbacks replace what they cannot convert and go on, which would alter a text
    // silently.
    ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(c.get(), stopfrom, nullptr, nullptr, nullptr, &status);
    return c;
}

// Bounds both the output chunk and the pieces readgbkfile reads.
constexpr std::size_t chunksize = 256 * 1024;

} // namespace

struct Transcoder::State {
    Direction direction;
    Sink sink;
    std::string_view notutf8 = text::notutf8file;
    Converter to;
    Converter from;
    // UTF-16 between the two converters. The units from pivotsource to pivottarget are decoded but
    // not yet encoded and survive between calls. Both pointers point into this object, so a State
    // must not be copied or moved.
    UChar pivot[4096];
    UChar* pivotsource = pivot;
    UChar* pivottarget = pivot;
    // True only for the first ICU call; resetting later would forget a character split between two
    // pieces.
    bool reset = true;
    std::string chunk; // sized by the first piece, up to chunksize
    std::size_t filled = 0;
    std::size_t given = 0; // input bytes before the current piece

    // ASCII stands for itself in GBK and in UTF-8, so long runs of it are copied as
    // they are whenever the converters hold no part of a character. ICU gets the rest
    // in blocks cut where no character continues: after a byte below 0x40 in GBK (no
    // trail byte is lower), below 0x80 in UTF-8.
    void convert(std::string_view in, bool flush)
    {
        // 100 input bytes give a chunk of 4096, 10000 give 20000, a megabyte gives 262144. Empty
        // input gives 4096 too, so finish() without any add() still has a buffer.
        if (chunk.empty())
            chunk.resize(std::clamp<std::size_t>(2 * in.size(), 4096, chunksize));
        while (!in.empty()) {
            if (clean()) {
                const std::size_t ascii = asciiprefix(in);
                // Shorter runs stay with ICU, sparing a switch for every few letters in mixed
                // text, unless the run is all that is left.
                if (ascii == in.size() || ascii >= 64) {
                    copy(in.substr(0, ascii));
                    in.remove_prefix(ascii);
                    continue;
                }
            }
            const std::size_t block = cut(in);
            pump(in.substr(0, block), false);
            in.remove_prefix(block);
        }
        if (flush)
            pump({}, true);
    }

    // Length of the next block for ICU: back from 64 KiB to the nearest safe end, else forward to
    // one, else the whole rest. It is never 0 for non-empty input, so convert() always advances.
    // In GBK, with 0x0A at index 65534 and 0xD6 at 65535, the block is 65535 bytes and the lead
    // byte starts the next.
    std::size_t cut(std::string_view in) const
    {
        constexpr std::size_t block = 64 * 1024;
        if (in.size() <= block)
            return in.size();
        const unsigned char limit = direction == Direction::FromGbk ? 0x40 : 0x80;
        const auto ends = [&](std::size_t at) { return static_cast<unsigned char>(in[at - 1]) < limit; };
        std::size_t at = block;
        while (at > 0 && !ends(at))
            --at;
        if (at > 0)
            return at;
        for (at = block; at < in.size() && !ends(at); ++at) {
        }
        return at;
    }

    // Input can wait in the pivot or inside either converter. After a piece ending in the GBK lead
    // byte 0xD6, a following 0x41 is a trail byte, not the letter A, so copying it as ASCII would
    // be wrong.
    bool clean() const
    {
        UErrorCode status = U_ZERO_ERROR;
        return pivotsource == pivottarget && ucnv_toUCountPending(from.get(), &status) == 0
               && ucnv_fromUCountPending(to.get(), &status) == 0 && U_SUCCESS(status);
    }

    static std::size_t asciiprefix(std::string_view in)
    {
        std::size_t i = 0;
        for (std::uint64_t word; i + 8 <= in.size(); i += 8) {
            std::memcpy(&word, in.data() + i, 8);
            if (word & 0x8080808080808080u)
                break;
        }
        // Finishes both a tail under eight bytes and a word that held a non-ASCII byte.
        while (i < in.size() && static_cast<unsigned char>(in[i]) < 0x80)
            ++i;
        return i;
    }

    void copy(std::string_view ascii)
    {
        while (!ascii.empty()) {
            // If the chunk is already full, room is 0 and this round only empties it.
            const std::size_t room = std::min(ascii.size(), chunk.size() - filled);
            std::memcpy(chunk.data() + filled, ascii.data(), room);
            filled += room;
            ascii.remove_prefix(room);
            given += room;
            if (filled == chunk.size()) {
                sink(std::string_view(chunk.data(), filled));
                filled = 0;
            }
        }
    }

    void pump(std::string_view in, bool flush)
    {
        static constexpr char nothing[1] = {};
        if (in.empty())
            in = std::string_view(nothing, 0); // ICU refuses a null source
        const char* source = in.data();
        for (;;) {
            UErrorCode status = U_ZERO_ERROR;
            char* target = chunk.data() + filled;
            ucnv_convertEx(to.get(), from.get(), &target, chunk.data() + chunk.size(), &source, in.data() + in.size(),
                           pivot, &pivotsource, &pivottarget, pivot + std::size(pivot), reset, flush, &status);
            reset = false;
            filled = static_cast<std::size_t>(target - chunk.data());
            // Not a failure: the chunk is passed on and the loop resumes where source and the
            // pivot pointers stopped.
            if (status == U_BUFFER_OVERFLOW_ERROR) {
                sink(std::string_view(chunk.data(), filled));
                filled = 0;
                continue;
            }
            if (U_FAILURE(status))
                fail(static_cast<std::size_t>(source - in.data()));
            // Advanced only once the block is through, because fail() adds the bytes consumed
            // within the block to it.
            given += in.size();
            return;
        }
    }

    // The 1-based position of the bytes the source converter could not take.
    std::string position(std::size_t consumed) const
    {
        char bad[32];
        int8_t length = sizeof bad;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_getInvalidChars(from.get(), bad, &length, &status);
        if (U_FAILURE(status))
            length = 0;
        // The source pointer already stands past the rejected bytes, hence the subtraction. With
        // 100 bytes given, 5 consumed and 2 rejected, the position is 104.
        return std::to_string(given + consumed - static_cast<std::size_t>(length) + 1);
    }

    [[noreturn]] void fail(std::size_t consumed) const
    {
        if (direction == Direction::FromGbk)
            throw Failure(tavelko::fill(text::notgbkfile, position(consumed)));
        if (direction == Direction::FromUtf8)
            throw Failure(tavelko::fill(notutf8, position(consumed)));
        // Towards GBK either side may have stopped. Units held by the encoder mean a character
        // without a GBK form; none means the input was not UTF-8.
        UChar bad[4];
        int8_t length = std::size(bad);
        UErrorCode status = U_ZERO_ERROR;
        ucnv_getInvalidUChars(to.get(), bad, &length, &status);
        if (U_FAILURE(status) || length == 0)
            throw Failure(tavelko::fill(text::notutf8text, position(consumed)));
        UChar32 c = 0;
        int32_t at = 0;
        // Joins a surrogate pair, so U+1F600 is reported as one character with code 1F600.
        U16_NEXT(bad, at, length, c);
        char character[U8_MAX_LENGTH];
        int32_t width = 0;
        U8_APPEND_UNSAFE(character, width, c);
        char code[16];
        std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
        const std::string_view shown(character, static_cast<std::size_t>(width));
        throw Failure(tavelko::fill(text::notgbkencodable, shown, code));
    }
};

Transcoder::Transcoder(Direction direction, Sink sink, std::size_t offset, std::string_view notutf8)
    : state_(std::make_unique<State>())
{
    // Only the view is kept, so the caller's text must outlive the Transcoder.
    if (!notutf8.empty())
        state_->notutf8 = notutf8;
    state_->direction = direction;
    state_->given = offset;
    state_->sink = std::move(sink);
    state_->to = open(direction == Direction::ToGbk ? "gbk" : "UTF-8");
    state_->from = open(direction == Direction::FromGbk ? "gbk" : "UTF-8");
}

// Passes nothing on: output still in the chunk is lost unless finish() ran.
Transcoder::~Transcoder() = default;

void Transcoder::add(std::string_view piece)
{
    state_->convert(piece, false);
}

void Transcoder::finish()
{
    state_->convert({}, true);
    if (state_->filled)
        state_->sink(std::string_view(state_->chunk.data(), state_->filled));
    state_->filled = 0;
}

std::string togbk(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size()); // no UTF-8 sequence is shorter than its GBK form
    Transcoder encoder(Transcoder::Direction::ToGbk, [&out](std::string_view gbk) { out += gbk; });
    encoder.add(utf8);
    encoder.finish();
    return out;
}

std::string fromgbk(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2); // Chinese grows by half, ASCII stays
    Transcoder decoder(Transcoder::Direction::FromGbk, [&out](std::string_view text) { out += text; });
    decoder.add(bytes);
    decoder.finish();
    return out;
}

void checkutf8(std::string_view text)
{
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int64_t>(text.size());
    int64_t i = 0;
    while (i < length) {
        if (std::uint64_t word; i + 8 <= length && (std::memcpy(&word, s + i, 8), !(word & 0x8080808080808080u))) {
            i += 8;
            continue;
        }
        // U8_NEXT moves i past the bad sequence, so its start is kept: in "ab" followed by 0xFF,
        // position 3 is reported.
        const int64_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0)
            throw Failure(tavelko::fill(text::notutf8text, std::to_string(start + 1)));
    }
}

std::optional<std::string> readgbkfile(const std::string& path, bool mustexist)
{
    FileReader file(path, mustexist);
    if (!file.exists())
        return std::nullopt;
    std::string out;
    out.reserve(file.size() + file.size() / 2);
    // The extra byte makes the first read of a small file come back short, which shows its end
    // without another read: 100 bytes are read into a piece of 101.
    std::string piece(std::min(chunksize, file.size() + 1), '\0');
    std::size_t got = file.read(piece.data(), piece.size());
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    const bool marked = std::string_view(piece.data(), got).starts_with(bom);
    Transcoder decoder(
        marked ? Transcoder::Direction::FromUtf8 : Transcoder::Direction::FromGbk,
        [&out](std::string_view text) { out += text; }, marked ? bom.size() : 0);
    // Skips the mark in the first piece only. A file holding nothing else never enters the loop
    // and yields an empty text.
    std::size_t from = marked ? bom.size() : 0;
    while (got > from) {
        decoder.add(std::string_view(piece.data() + from, got - from));
        if (got < piece.size())
            break;
        from = 0;
        got = file.read(piece.data(), piece.size());
    }
    decoder.finish();
    return out;
}

void writegbkfile(const std::string& path, const std::function<void(const PieceSink&)>& pieces)
{
    // A failure in `pieces` or the encoder unwinds past commit(), so the temporary file is dropped
    // and the old file stays.
    AtomicWriter file(path);
    Transcoder encoder(Transcoder::Direction::ToGbk, [&file](std::string_view bytes) { file.write(bytes); });
    pieces([&encoder](std::string_view piece) { encoder.add(piece); });
    // Must come before commit(), as the last chunk reaches the file only here.
    encoder.finish();
    file.commit();
}

} // namespace tavelko::storage
