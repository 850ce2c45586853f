// Little-endian field-by-field reading and writing of the binary data files.
#pragma once

#include "core/Str.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CBinaryReader {
public:
    explicit CBinaryReader(FILE* file) : file_(file) {}

    // Each Read leaves the target untouched and answers false at the end of the file.
    bool ReadInt32(int32_t& value);
    bool ReadUInt16(uint16_t& value);
    bool ReadByte(uint8_t& value);
    bool ReadFloat(float& value);
    // Unchecked forms: 0 at the end of the file.
    int32_t Int32();
    uint8_t Byte();
    float Float();
    CStr LenString() { return ReadLenString(file_); }
    // The same text straight into a string: no copy on the way.
    void LenStringTo(std::string& text);
    // "Levels.mnu" texts: a 32-bit length, then the characters.
    bool ReadText32(CStr& text, int32_t maxLength);
    bool AtEnd();
    // A read has run into the end of the file.
    bool PastEnd() const { return std::feof(file_) != 0; }
    // The bytes from here to the end of the file.
    long BytesLeft();
    // A record count read from the file, kept within 0 and what the rest of
    // the file can hold at recordBytes a record: a damaged count can never
    // ask for more records than there are bytes.
    int32_t CountWithin(int32_t count, long recordBytes);

private:
    FILE* file_;
    long size_ = -1; // the file's, once BytesLeft has asked
};

// The game's reading of a record layout (ThingFields and the like): each
// Field takes the next value as the unchecked forms do, 0 or an empty text
// at the end of the file, so a record cut short reads as zeros.
class CBinaryFields {
public:
    explicit CBinaryFields(CBinaryReader& in) : in_(in) {}

    void Field(std::string& text, const char*) { in_.LenStringTo(text); }
    void Field(uint8_t& value, const char*) { value = in_.Byte(); }
    void Field(int8_t& value, const char*) { value = static_cast<int8_t>(in_.Byte()); }
    void Field(int32_t& value, const char*) { value = in_.Int32(); }
    void Field(uint32_t& value, const char*) { value = static_cast<uint32_t>(in_.Int32()); }
    // A count above its limit reads as 0 and marks the record overLimit:
    // the reader stops there, as the records after it are out of step.
    void Count(int32_t& value, const char*, int32_t limit) {
        value = in_.Int32();
        if (value > limit) {
            value = 0;
            overLimit = true;
        }
    }
    // As many records as the count asks for and the rest of the file can hold.
    template <typename T> void Records(std::vector<T>& list, int32_t count, long recordBytes) {
        list.resize(static_cast<size_t>(in_.CountWithin(count, recordBytes)));
    }
    // Lists read until the count or the end of the file, whichever comes
    // first: a record the end of the file cuts short still counts, read as
    // zeros. The list is sized for the most records the bytes left allow.
    template <typename T> void ListToEnd(std::vector<T>& list, int32_t count, long recordBytes) {
        const long most = in_.PastEnd() ? 0 : in_.BytesLeft() / recordBytes + 1;
        list.resize(count <= 0 ? 0 : static_cast<size_t>(std::min<long>(count, most)));
    }
    bool More() const { return !in_.PastEnd(); }
    template <typename T> void Trim(std::vector<T>& list, size_t handled) { list.resize(handled); }

    bool overLimit = false;

private:
    CBinaryReader& in_;
};

// The level's reading of a record layout: a number the end of the file cuts
// off leaves its target as it was (so a short level keeps the values before
// it), a text reads empty.
class CKeepFields {
public:
    explicit CKeepFields(CBinaryReader& in) : in_(in) {}

    void Field(std::string& text, const char*) { in_.LenStringTo(text); }
    void Field(uint8_t& value, const char*) { in_.ReadByte(value); }
    void Field(int32_t& value, const char*) { in_.ReadInt32(value); }
    void Field(uint32_t& value, const char*) {
        int32_t read;
        if (in_.ReadInt32(read)) value = static_cast<uint32_t>(read);
    }
    void Count(int32_t& value, const char*, int32_t) { in_.ReadInt32(value); }

private:
    CBinaryReader& in_;
};

// The game's checked reading of a record layout: each field is read only
// while every one before it was, and a field that cannot be read (the end of
// the file, a text longer than allowed) leaves its target as it was and
// clears ok.
class CCheckedFields {
public:
    explicit CCheckedFields(CBinaryReader& in) : in_(in) {}

    void Field(uint8_t& value, const char*) { ok = ok && in_.ReadByte(value); }
    void Field(int32_t& value, const char*) { ok = ok && in_.ReadInt32(value); }
    void Count(int32_t& value, const char*, int32_t) { ok = ok && in_.ReadInt32(value); }
    void Text32(std::string& text, const char*, int32_t maxLength);

    bool ok = true;

private:
    CBinaryReader& in_;
};

// Writing a record layout into memory: each Field appends its value
// little-endian; a text is a length byte and at most 255 characters.
class CByteFields {
public:
    void Field(const std::string& text, const char* what);
    void Field(uint8_t value, const char*) { bytes.push_back(value); }
    void Field(int8_t value, const char*) { bytes.push_back(static_cast<uint8_t>(value)); }
    void Field(int32_t value, const char* what) { Field(static_cast<uint32_t>(value), what); }
    void Field(uint32_t value, const char*);
    void Count(int32_t value, const char* what, int32_t) { Field(value, what); }
    // A 32-bit length, then the characters.
    void Text32(const std::string& text, const char* what, int32_t);
    template <typename T> void Records(const std::vector<T>&, int32_t, long) {}
    template <typename T> void ListToEnd(const std::vector<T>&, int32_t, long) {}
    bool More() const { return true; }
    template <typename T> void Trim(const std::vector<T>&, size_t) {}

    std::vector<uint8_t> bytes;
};

class CBinaryWriter {
public:
    explicit CBinaryWriter(FILE* file) : file_(file) {}

    void Int32(int32_t value);
    void UInt16(uint16_t value);
    void Byte(uint8_t value);
    void Float(float value);
    void Bytes(const void* data, size_t size);
    // Strings longer than 255 characters are cut: the length is one byte.
    void LenString(const char* text);
    void Text32(const char* text);
    bool Ok() const { return ok_; }

private:
    FILE* file_;
    bool ok_ = true;
};
