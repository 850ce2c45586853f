// Readable data sources: a line tokenizer that reports faults as file:line, and the writer's
// quoting.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A fault in a source or a binary file, already worded for the person who made it.
class CDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SToken {
    enum EKind { Word, Number, String };
    EKind kind = Word;
    std::string text;
};

// One source file, read line by line. A line is a keyword followed by words,
// numbers and quoted strings; blank lines do not count. Inside quotes every
// printable character stands for itself except '"' and '`'; those and all
// other bytes are written as '`' with two hexadecimal digits.
class CTextSource {
public:
    CTextSource(std::string fileName, const std::string& text);

    // Moves to the next non-blank line; false at the end of the file.
    bool Next();
    // Steps back to the line before, so that the next Next() reads it again.
    void Back();
    bool AtEnd() const;
    int LineNumber() const;
    const std::string& FileName() const { return fileName_; }
    // The line as written, without its indentation and trailing spaces.
    std::string RawLine() const;

    size_t Count() const;
    const std::string& Keyword() const;
    bool IsWord(size_t i, const char* word = nullptr) const;
    bool IsNumber(size_t i) const;
    bool IsString(size_t i) const;
    int64_t Integer(size_t i, int64_t min, int64_t max, const char* what) const;
    int32_t Int32(size_t i, const char* what) const {
        return static_cast<int32_t>(Integer(i, INT32_MIN, INT32_MAX, what));
    }
    uint32_t UInt32(size_t i, const char* what) const {
        return static_cast<uint32_t>(Integer(i, 0, UINT32_MAX, what));
    }
    uint8_t Byte(size_t i, const char* what) const {
        return static_cast<uint8_t>(Integer(i, 0, 255, what));
    }
    int8_t SignedByte(size_t i, const char* what) const {
        return static_cast<int8_t>(Integer(i, -128, 127, what));
    }
    // A 32-bit float as its bits: a decimal number, or 0x and eight hex digits for the raw bits.
    uint32_t FloatBits(size_t i, const char* what) const;
    std::string String(size_t i, const char* what) const;
    const std::string& Word(size_t i, const char* what) const;
    // Fails unless the line has exactly n tokens, naming the expected form.
    void ExpectCount(size_t n, const char* form) const;
    void ExpectAtLeast(size_t n, const char* form) const;
    [[noreturn]] void Fail(const std::string& message) const;

private:
    const std::vector<SToken>& Tokens() const;
    const SToken& At(size_t i, const char* what) const;

    std::string fileName_;
    std::vector<std::string> lines_;
    size_t current_ = SIZE_MAX; // index into lines_, SIZE_MAX before the first Next
    mutable size_t tokenizedLine_ = SIZE_MAX;
    mutable std::vector<SToken> tokens_;
};

// Quoted for a source: "name" with the escapes described above.
std::string Quote(const std::string& text);
// The shortest decimal that reads back to the same float bits, or 0x........ for NaN.
std::string FloatText(uint32_t bits);
uint32_t FloatBitsOf(float value);
std::string IntText(int64_t value);

// Joins a folder and a file name with '/'.
std::string JoinPath(const std::string& folder, const std::string& name);
std::vector<uint8_t> ReadWholeFile(const std::string& path);
std::string ReadTextFile(const std::string& path);
// Writes only when the contents differ, so that unchanged outputs keep their time stamps.
void WriteWholeFile(const std::string& path, const void* data, size_t size);
void WriteWholeFile(const std::string& path, const std::string& text);
void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
void MakeDirectories(const std::string& path);
bool FileExists(const std::string& path);
