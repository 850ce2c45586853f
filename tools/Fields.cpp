// Binary data files in memory, read and written field by field.
#include "tools/Fields.h"

#include "tools/Source.h"

#include <cstdio>
#include <cstdlib>

namespace {

// fmemopen refuses an empty buffer: an empty file is read as one byte that is skipped at once.
FILE* OpenMemory(std::vector<uint8_t>& bytes) {
    const bool empty = bytes.empty();
    if (empty) bytes.push_back(0);
    // The stream reads straight from the vector's storage, so the vector must neither be resized
    // nor destroyed while the file is open. That is why the reader keeps its own copy.
    FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
    if (file && empty) std::fgetc(file);
    return file;
}

} // namespace

// Members are initialised in the order they are declared, and this depends on it: the copy must
// exist before it is opened, and emptiness is taken from the caller's bytes because OpenMemory may
// add one to the copy.
CFieldReader::CFieldReader(const std::vector<uint8_t>& bytes, std::string fileName)
    : copy_(bytes), fileName_(std::move(fileName)), empty_(bytes.empty()), file_(OpenMemory(copy_)),
      reader_(file_) {
    if (!file_) throw CDataError(fileName_ + ": cannot be read");
}

CFieldReader::~CFieldReader() {
    if (file_) std::fclose(file_);
}

long CFieldReader::Offset() const {
    // For an empty file the stream already stands behind the added byte and would report 1.
    return empty_ ? 0 : std::ftell(file_);
}

void CFieldReader::Fail(const std::string& message) const {
    throw CDataError(fileName_ + ": byte " + std::to_string(Offset()) + ": " + message);
}

int32_t CFieldReader::Int32(const char* what) {
    int32_t value;
    if (!reader_.ReadInt32(value)) Fail(std::string("the file ends inside ") + what);
    return value;
}

uint8_t CFieldReader::Byte(const char* what) {
    uint8_t value;
    if (!reader_.ReadByte(value)) Fail(std::string("the file ends inside ") + what);
    return value;
}

std::string CFieldReader::LenString(const char* what) {
    const uint8_t length = Byte(what);
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(Byte(what));
    return text;
}

std::string CFieldReader::Text32(const char* what) {
    const int32_t length = Int32(what);
    // Checked before the loop, so a negative length is not mistaken for an empty text.
    if (length < 0 || length > 65535)
        Fail(std::string("bad length ") + std::to_string(length) + " of " + what);
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(Byte(what));
    return text;
}

int32_t CFieldReader::Count(const char* what, int32_t limit) {
    // Remembered before the read so that the message points at the count itself: for a count at
    // byte 12, Fail would report 16.
    const long at = Offset();
    const int32_t count = Int32(what);
    if (count < 0 || count > limit)
        throw CDataError(fileName_ + ": byte " + std::to_string(at) + ": " + what + " " +
                         std::to_string(count) + " is out of range 0.." + std::to_string(limit));
    return count;
}

void CFieldReader::ExpectEnd() {
    if (!reader_.AtEnd()) Fail("unexpected bytes after the last field");
}

CFieldWriter::CFieldWriter() : file_(open_memstream(&buffer_, &size_)), writer_(file_) {
    if (!file_) throw CDataError("out of memory");
}

CFieldWriter::~CFieldWriter() {
    // Closing comes first because the stream may still write to the buffer; the buffer from
    // open_memstream is then ours to free.
    if (file_) std::fclose(file_);
    std::free(buffer_);
}

void CFieldWriter::LenString(const std::string& text, const char* what) {
    // The length is stored in one byte: 255 still fits, while 256 would be written as 0.
    if (text.size() > 255)
        throw CDataError(std::string(what) + " \"" + text.substr(0, 40) +
                         "...\" is longer than 255 characters");
    writer_.Byte(static_cast<uint8_t>(text.size()));
    writer_.Bytes(text.data(), text.size());
}

void CFieldWriter::Text32(const std::string& text) {
    writer_.Int32(static_cast<int32_t>(text.size()));
    writer_.Bytes(text.data(), text.size());
}

std::vector<uint8_t> CFieldWriter::Bytes() {
    // The stream brings buffer_ and size_ up to date only on a flush or close; without this they
    // could be stale or null.
    std::fflush(file_);
    return std::vector<uint8_t>(buffer_, buffer_ + size_);
}
