// Small data files for tests, written byte by byte in the game's formats.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Little-endian bytes, appended field by field.
class CBytes {
public:
    CBytes& I32(int32_t v);
    CBytes& U8(uint8_t v);
    CBytes& Str(const std::string& text); // one length byte, then the characters
    CBytes& F32(float v);
    const std::vector<uint8_t>& Data() const { return data_; }
    size_t Size() const { return data_.size(); }

private:
    std::vector<uint8_t> data_;
};

struct SAnimFixture {
    SAnimFixture(std::string animName, int frameCount = 1, bool loops = true, int w = 32,
                 int h = 32)
        : name(std::move(animName)), frames(frameCount), loop(loops), width(w), height(h) {}

    std::string name;
    int frames = 1;
    bool loop = true;
    int width = 32;
    int height = 32;
    std::string image = "white.tga"; // every frame shows this image...
    std::vector<std::string> images; // ...unless each frame names its own
};

// "anims\anims.ani" with the given animations.
std::vector<uint8_t> MakeAnimLibrary(const std::vector<SAnimFixture>& anims);

struct SCellFixture {
    int32_t kind = 0;
    uint8_t surfaceKind = 0, objectKind = 0, liftKind = 0, reserved = 0, diggable = 0, dropCell = 0;
};

struct SPropFixture {
    int32_t x = 0, y = 0, depth = 0;
    uint8_t flipX = 0, flipY = 0;
    std::string anim;
};

struct SEnemyFixture {
    int32_t x = 0, y = 0;
    std::string type;
};

struct SLevelFixture {
    uint8_t finalLevel = 0;
    uint32_t skyKind = 0;
    std::string nextLevel = "level02.lvl";
    std::string backgrounds[6] = {"b0.tga", "b1.tga", "b2.tga", "b3.tga", "b4.tga", "b5.tga"};
    std::vector<SPropFixture> props;
    SCellFixture cells[20][11];
    std::vector<SEnemyFixture> enemies;
    int32_t world = 0;
    std::string holeAnim = "Hole";
    // Overrides of the written counts, for damaged files.
    int32_t propCountOverride = INT32_MIN;
    int32_t enemyCountOverride = INT32_MIN;

    // A floor of walkable cells on the bottom row and nothing above.
    static SLevelFixture Floor();
    // Sets the cells of row `row` from a 20-character picture: '#' walkable,
    // 'H' ladder, '.' no footing, 'D' diggable walkable, 'T' teleport, 'L' lift base, '|' lift
    // shaft.
    void Row(int row, const std::string& picture);
    std::vector<uint8_t> Bytes() const;
};

struct SEnemyDropFixture {
    std::string thing;
    int32_t chance = 0;
};

struct SEnemyTypeFixture {
    std::string name;
    int32_t lives = 1, trapTime = 5, speedX = 4, speedY = 4;
    uint8_t isKey = 0;
    std::vector<int32_t> points; // radius, x, y triples
    std::string anims[9] = {"EnemyWalk", "EnemyWalk", "EnemyWalk", "EnemyWalk", "EnemyWalk",
                            "EnemyWalk", "EnemyWalk", "EnemyWalk", "EnemyWalk"};
    int32_t weightRandom = 1, weightReverse = 1, weightChase = 1, weightFlee = 1;
    int32_t decisionPercent = 50;
    int32_t canGenerate = 0;
    uint8_t flags[10] = {};
    int32_t dropCount = 0;
    std::vector<SEnemyDropFixture> drops;
    // Overrides of the written counts, for damaged files.
    int32_t pointCountOverride = INT32_MIN;
    int32_t dropEntryCountOverride = INT32_MIN;
};

std::vector<uint8_t> MakeEnemyCatalogue(const std::vector<SEnemyTypeFixture>& types);

struct SThingFixture {
    std::string name;
    std::string anim;
    int8_t digLevel = 0, hammerLevel = 0;
    // baseball, bomb, blast, mine, magic ring, magic wand, alarm clock,
    // invulnerable, freeze, crystal, storm, weather
    uint8_t flags[12] = {};
    int8_t letter = 0;
    uint8_t toolbox = 0;
    int32_t points = 100;
};

// "Levels\things.thx" with the given things; `declared` overrides the count.
std::vector<uint8_t> MakeThingCatalogue(const std::vector<SThingFixture>& things,
                                        int32_t declared = INT32_MIN);
