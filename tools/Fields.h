// Binary data files in memory, read and written field by field through the game's BinaryIO.
#pragma once

#include "core/BinaryIO.h"

#include <cstdint>
#include <string>
#include <vector>

// Reads the fields of one file and fails with the byte offset and the field
// when the file ends early, so that a damaged file is never half-decompiled.
class CFieldReader {
public:
    CFieldReader(const std::vector<uint8_t>& bytes, std::string fileName);
    ~CFieldReader();
    CFieldReader(const CFieldReader&) = delete;
    CFieldReader& operator=(const CFieldReader&) = delete;

    int32_t Int32(const char* what);
    uint32_t UInt32(const char* what) { return static_cast<uint32_t>(Int32(what)); }
    uint8_t Byte(const char* what);
    int8_t SignedByte(const char* what) { return static_cast<int8_t>(Byte(what)); }
    // The float's bits as they stand, so that every value survives a round trip.
    uint32_t FloatBits(const char* what) { return UInt32(what); }
    // One length byte, then the characters.
    std::string LenString(const char* what);
    // A 32-bit length, then the characters ("Levels.mnu").
    std::string Text32(const char* what);
    // A count that must lie in 0..limit.
    int32_t Count(const char* what, int32_t limit);
    // The same, for record layouts (ThingFields and the like).
    void Field(std::string& text, const char* what) { text = LenString(what); }
    void Field(uint8_t& value, const char* what) { value = Byte(what); }
    void Field(int8_t& value, const char* what) { value = SignedByte(what); }
    void Field(int32_t& value, const char* what) { value = Int32(what); }
    void Field(uint32_t& value, const char* what) { value = UInt32(what); }
    void Count(int32_t& value, const char* what, int32_t limit) { value = Count(what, limit); }
    void Text32(std::string& text, const char* what, int32_t) { text = Text32(what); }
    template <typename T> void Records(std::vector<T>& list, int32_t count, long) {
        list.resize(static_cast<size_t>(count));
    }
    template <typename T> void ListToEnd(std::vector<T>& list, int32_t count, long) {
        list.resize(static_cast<size_t>(count));
    }
    bool More() const { return true; }
    template <typename T> void Trim(std::vector<T>&, size_t) {}
    // Fails unless the whole file has been read.
    void ExpectEnd();
    long Offset() const;
    [[noreturn]] void Fail(const std::string& message) const;

private:
    std::vector<uint8_t> copy_;
    std::string fileName_;
    bool empty_;
    FILE* file_;
    CBinaryReader reader_;
};

class CFieldWriter {
public:
    CFieldWriter();
    ~CFieldWriter();
    CFieldWriter(const CFieldWriter&) = delete;
    CFieldWriter& operator=(const CFieldWriter&) = delete;

    void Int32(int32_t value) { writer_.Int32(value); }
    void UInt32(uint32_t value) { writer_.Int32(static_cast<int32_t>(value)); }
    void Byte(uint8_t value) { writer_.Byte(value); }
    void FloatBits(uint32_t bits) { UInt32(bits); }
    // Fails for texts longer than 255 characters instead of cutting them.
    void LenString(const std::string& text, const char* what);
    void Text32(const std::string& text);
    // The same, for record layouts (ThingFields and the like).
    void Field(const std::string& text, const char* what) { LenString(text, what); }
    void Field(uint8_t value, const char*) { Byte(value); }
    void Field(int8_t value, const char*) { Byte(static_cast<uint8_t>(value)); }
    void Field(int32_t value, const char*) { Int32(value); }
    void Field(uint32_t value, const char*) { UInt32(value); }
    void Count(int32_t value, const char*, int32_t) { Int32(value); }
    void Text32(const std::string& text, const char*, int32_t) { Text32(text); }
    template <typename T> void Records(const std::vector<T>&, int32_t, long) {}
    template <typename T> void ListToEnd(const std::vector<T>&, int32_t, long) {}
    bool More() const { return true; }
    template <typename T> void Trim(const std::vector<T>&, size_t) {}
    std::vector<uint8_t> Bytes();

private:
    char* buffer_ = nullptr;
    size_t size_ = 0;
    FILE* file_;
    CBinaryWriter writer_;
};
