// Little-endian field-by-field reading and writing.
#include "core/BinaryIO.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

// The game's files are read a field at a time by one thread: the stream's
// lock on every byte would cost more than the reading.

bool CBinaryReader::ReadInt32(int32_t& value) {
    // Built up by shifts, the result does not depend on the machine's byte order: 02 03 00 00
    // gives 0x302. The bytes are widened to unsigned first, so that the top one never shifts into
    // a sign bit. On a short read value stays untouched.
    uint8_t b[4];
    if (fread_unlocked(b, 1, 4, file_) != 4) return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                 (static_cast<uint32_t>(b[2]) << 16) |
                                 (static_cast<uint32_t>(b[3]) << 24));
    return true;
}

bool CBinaryReader::ReadUInt16(uint16_t& value) {
    uint8_t b[2];
    if (fread_unlocked(b, 1, 2, file_) != 2) return false;
    value = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool CBinaryReader::ReadByte(uint8_t& value) {
    // Kept as an int so that the byte 0xFF and EOF stay distinct.
    const int c = getc_unlocked(file_);
    if (c == EOF) return false;
    value = static_cast<uint8_t>(c);
    return true;
}

bool CBinaryReader::ReadFloat(float& value) {
    int32_t bits;
    if (!ReadInt32(bits)) return false;
    // Copies the bit pattern; a cast would convert the number instead.
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

// The short forms answer 0 at the end of the file, which the caller cannot tell from a stored 0.
int32_t CBinaryReader::Int32() {
    int32_t value = 0;
    ReadInt32(value);
    return value;
}

uint8_t CBinaryReader::Byte() {
    uint8_t value = 0;
    ReadByte(value);
    return value;
}

float CBinaryReader::Float() {
    float value = 0.0f;
    ReadFloat(value);
    return value;
}

void CBinaryReader::LenStringTo(std::string& text) {
    // The length is a single byte, at most 255, so the buffer below always has room. If the file
    // ends early, the text is what could be read.
    const int length = getc_unlocked(file_);
    if (length == EOF || length == 0) {
        text.clear();
        return;
    }
    char buffer[256];
    const size_t got = fread_unlocked(buffer, 1, static_cast<size_t>(length), file_);
    // As ReadLenString: the text ends at its first zero byte.
    text.assign(buffer, strnlen(buffer, got));
}

bool CBinaryReader::ReadText32(CStr& text, int32_t maxLength) {
    int32_t length;
    // The length is checked before anything is allocated, so a damaged file cannot ask for
    // gigabytes. The text changes only when all its bytes were read.
    if (!ReadInt32(length) || length < 0 || length > maxLength) return false;
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    if (fread_unlocked(buffer.data(), 1, static_cast<size_t>(length), file_) !=
        static_cast<size_t>(length))
        return false;
    text = buffer.data();
    return true;
}

bool CBinaryReader::AtEnd() {
    // The stream reports its end only after a read has failed, so one byte is read and put back.
    const int c = getc_unlocked(file_);
    if (c == EOF) return true;
    std::ungetc(c, file_);
    return false;
}

long CBinaryReader::BytesLeft() {
    const long at = std::ftell(file_);
    // The size is asked for once: seeking to the end and back would throw
    // the stream's buffer away at every list.
    if (size_ < 0) {
        struct stat info;
        // A regular file gives its size without moving the stream. Anything else is measured by
        // seeking to the end and back to where reading stood.
        if (fstat(fileno(file_), &info) == 0 && S_ISREG(info.st_mode)) {
            size_ = static_cast<long>(info.st_size);
        } else {
            std::fseek(file_, 0, SEEK_END);
            size_ = std::ftell(file_);
            std::fseek(file_, at, SEEK_SET);
        }
    }
    // A failed ftell, or a position past the remembered size, counts as nothing left.
    return at >= 0 && size_ >= at ? size_ - at : 0;
}

// Caps a declared count by what the file can still hold: 1000 records of at least 5 bytes with 60
// bytes left give 12. Callers can size a list by the result without trusting the file's number.
int32_t CBinaryReader::CountWithin(int32_t count, long recordBytes) {
    if (count <= 0 || recordBytes <= 0) return 0;
    return static_cast<int32_t>(std::min<long>(count, BytesLeft() / recordBytes));
}

void CBinaryWriter::Bytes(const void* data, size_t size) {
    // One failed write clears ok_, and later successful writes do not set it again, so a single
    // check at the end covers them all.
    if (size && std::fwrite(data, 1, size, file_) != size) ok_ = false;
}

void CBinaryWriter::Int32(int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    Bytes(b, 4);
}

void CBinaryWriter::UInt16(uint16_t value) {
    const uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    Bytes(b, 2);
}

void CBinaryWriter::Byte(uint8_t value) {
    Bytes(&value, 1);
}

void CBinaryWriter::Float(float value) {
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Int32(bits);
}

void CBinaryWriter::LenString(const char* text) {
    size_t length = std::strlen(text);
    // Longer text is cut, so that the length byte and the bytes after it agree.
    if (length > 255) length = 255;
    Byte(static_cast<uint8_t>(length));
    Bytes(text, length);
}

void CBinaryWriter::Text32(const char* text) {
    // No closing zero is written; ReadText32 adds its own.
    const size_t length = std::strlen(text);
    Int32(static_cast<int32_t>(length));
    Bytes(text, length);
}

// The in-memory twin of LenString, with the same cut at 255.
void CByteFields::Field(const std::string& text, const char*) {
    const size_t length = std::min<size_t>(text.size(), 255);
    bytes.push_back(static_cast<uint8_t>(length));
    bytes.insert(bytes.end(), text.begin(), text.begin() + static_cast<long>(length));
}

// Lowest byte first, as Int32 writes it: 0x302 becomes 02 03 00 00.
void CByteFields::Field(uint32_t value, const char*) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void CByteFields::Text32(const std::string& text, const char* what, int32_t) {
    Field(static_cast<int32_t>(text.size()), what);
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void CCheckedFields::Text32(std::string& text, const char*, int32_t maxLength) {
    CStr read;
    // After the first failure nothing more is read here, and text keeps its old value.
    ok = ok && in_.ReadText32(read, maxLength);
    if (ok) text = read.c_str();
}
