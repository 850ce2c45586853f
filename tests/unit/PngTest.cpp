// The PNG writer and reader used for screenshots.
#include "core/Png.h"

#include <gtest/gtest.h>

// Writes a small picture and reads it back, comparing size and bytes, then checks that a missing
// folder or file makes the calls return false.
TEST(Png, WrittenPicturesReadBackUnchanged) {
    const int width = 37, height = 11;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    // Neighbouring bytes differ, so shifted or swapped data would show.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 31 + i / 7);
    ASSERT_TRUE(WritePng("picture.png", width, height, rgb));
    int w = 0, h = 0;
    std::vector<uint8_t> back;
    ASSERT_TRUE(ReadPng("picture.png", w, h, back));
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_EQ(back, rgb);
    EXPECT_FALSE(WritePng("no-such-folder/x.png", width, height, rgb));
    EXPECT_FALSE(ReadPng("absent.png", w, h, back));
}
