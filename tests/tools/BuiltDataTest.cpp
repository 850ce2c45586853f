// The built data folder: exact round trips, canonical sources, every name the game looks up, and
// the art and sound in it.
#include "menus/AnimNames.h"
#include "menus/MainMenu.h"
#include "platform/VideoDecoder.h"
#include "tools/ArtRegistry.h"
#include "tools/Canvas.h"
#include "tools/DataCheck.h"
#include "tools/Formats.h"
#include "tools/GameNames.h"
#include "tools/Source.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// The built data is loaded once, on the first call of Built, and shared by the tests, which hold
// it against its text sources, the names the game looks up and rules about art, sound and level
// order. Helpers list the sources, find animations whatever the case of their names and decode
// pictures. A test that needs damaged data works on a copy, so the tests don't depend on their
// order.
const SDataSet& Built() {
    static const SDataSet data = LoadDataSet(B2_DATA_DIR);
    return data;
}

std::vector<std::string> LevelSources() {
    std::vector<std::string> names;
    if (DIR* d = opendir(B2_CONTENT_DIR "/levels")) {
        while (const dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            // The length check leaves out a file named just ".txt", which would give a level
            // without a name.
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".txt") == 0) names.push_back(n);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

EnemyHeightFn Heights() {
    return MakeEnemyHeights(Built().anims, Built().enemies);
}

// The binary files of the data folder with their format.
std::vector<std::pair<std::string, std::string>> BinaryFiles() {
    std::vector<std::pair<std::string, std::string>> files = {{"anims", "anims\\anims.ani"},
                                                              {"enemies", "Levels\\enemy.en"},
                                                              {"things", "Levels\\things.thx"},
                                                              {"sounds", "Sounds\\main.sel"},
                                                              {"menu", "Levels.mnu"}};
    // Levels are listed from their sources, not from the built folder, so one that was never built
    // shows up as missing: level01.txt asks for Levels\level01.lvl.
    for (const std::string& source : LevelSources())
        files.push_back({"level", "Levels\\" + source.substr(0, source.size() - 4) + ".lvl"});
    return files;
}

struct SImage {
    int w = 0, h = 0, bpp = 0;
    std::vector<uint8_t> bgra;
};

// A function that returns a value can't use ASSERT, so problems are recorded with EXPECT and the
// test goes on. A missing file gives an image without pixels.
SImage LoadImage(const std::string& name) {
    SImage image;
    const std::string path = FindDataFile(Built(), "images\\" + name);
    EXPECT_FALSE(path.empty()) << name;
    if (!path.empty()) {
        EXPECT_TRUE(ReadTgaFile(ReadWholeFile(path), image.w, image.h, image.bpp, image.bgra))
            << name;
    }
    return image;
}

// The first match wins, and null means there is none. The pointer leads into the shared data set,
// so it stays valid for the whole program.
const SAniAnim* FindAnim(const std::string& name) {
    for (const SAniAnim& a : Built().anims.anims)
        if (UpperName(a.name) == UpperName(name)) return &a;
    return nullptr;
}

} // namespace

TEST(BuiltData, EveryBinaryFileRoundTripsToTheSameBytes) {
    for (const auto& [kind, path] : BinaryFiles()) {
        const std::string file = FindDataFile(Built(), path);
        ASSERT_FALSE(file.empty()) << path;
        const std::vector<uint8_t> bytes = ReadWholeFile(file);
        // Going to text and back must give the same bytes, which shows that the text form loses
        // nothing of the file.
        const std::string text = DecompileBinary(kind, bytes, file, Heights());
        EXPECT_EQ(CompileText(kind, text, file + ".txt", Heights()), bytes) << path;
    }
}

TEST(BuiltData, EverySourceIsInItsCanonicalForm) {
    std::vector<std::pair<std::string, std::string>> sources = {{"anims", "anims.txt"},
                                                                {"enemies", "enemies.txt"},
                                                                {"things", "things.txt"},
                                                                {"sounds", "sounds.txt"},
                                                                {"menu", "menu.txt"}};
    for (const std::string& level : LevelSources()) sources.push_back({"level", "levels/" + level});
    for (const auto& [kind, name] : sources) {
        const std::string path = std::string(B2_CONTENT_DIR) + "/" + name;
        const std::string text = ReadTextFile(path);
        EXPECT_EQ(DecompileBinary(kind, CompileText(kind, text, path, Heights()), path, Heights()),
                  text)
            << name << " is not canonical: run b2data fmt " << kind << " content/" << name;
    }
}

TEST(BuiltData, EveryNameTheGameLooksUpIsThere) {
    const std::vector<std::string> problems = CheckDataSet(Built());
    // One failure for each problem lists them all in a single run.
    for (const std::string& p : problems) ADD_FAILURE() << p;
    // The sizes guard the check itself: with a list of names cut short, it would find no problems
    // and pass for the wrong reason.
    EXPECT_GE(GameAnimNames().size(), 150u);
    EXPECT_EQ(GameSoundEvents().size(), 112u);
}

TEST(BuiltData, TheCheckNamesWhatIsMissing) {
    const struct {
        const char* missing;
        std::function<void(SDataSet&)> remove;
    } cases[] = {
        {"animation \"Heart\" is missing from anims\\anims.ani",
         [](SDataSet& d) {
             std::erase_if(d.anims.anims, [](const SAniAnim& a) { return a.name == "Heart"; });
         }},
        {"sound event \"World0Music\" is missing from Sounds\\main.sel",
         [](SDataSet& d) {
             for (auto& g : d.sounds.groups)
                 for (auto& e : g.events)
                     if (e.name == "World0Music") e.on = 0;
         }},
        {"thing \"Bomb\" is missing from Levels\\things.thx",
         [](SDataSet& d) {
             std::erase_if(d.things.things, [](const SThingRec& t) { return t.name == "Bomb"; });
         }},
        {"level LEVEL01.LVL: enemy type \"SleepyBeetle\" is missing",
         [](SDataSet& d) {
             std::erase_if(d.enemies.types,
                           [](const SEnemyTypeRec& t) { return t.name == "SleepyBeetle"; });
         }},
        {"file \"videos\\menu.avi\" is missing",
         [](SDataSet& d) { d.files.erase("VIDEOS/MENU.AVI"); }},
        {"image \"images\\pimbo\\walk_03.tga\" of animation \"Pimbo_walk\" is missing",
         [](SDataSet& d) { d.files.erase("IMAGES/PIMBO/WALK_03.TGA"); }},
        {"animation \"Pimbo_walk\" is named twice in anims\\anims.ani",
         [](SDataSet& d) { d.anims.anims.push_back(d.anims.anims.front()); }},
        {"world 0 is not open in Levels.mnu", [](SDataSet& d) { d.menu.worlds[0].open = 0; }},
    };
    for (const auto& c : cases) {
        SDataSet data = Built();
        c.remove(data);
        const std::vector<std::string> problems = CheckDataSet(data);
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.missing), problems.end())
            << c.missing;
    }
}

TEST(BuiltData, FrameCountsFitWhatTheGameReads) {
    // These are lower limits, so an animation may gain frames freely but not fall below its
    // number.
    const struct {
        const char* anim;
        size_t atLeast;
    } cases[] = {
        {"Pimbo_walk", 8},       {"Pimbo_Ladder", 9},    {"pimbo_turn_left", 6},
        {"pimbo_turn_right", 6}, {"pimbo_Throw", 17},    {"pimbo_Teleport", 4},
        {"pimbo_mattock", 2},    {"pimbo_HammerBig", 2}, {"QueenSpecial", 16},
        {"HornetSpecial", 2},
    };
    for (const auto& c : cases) {
        const SAniAnim* a = FindAnim(c.anim);
        ASSERT_NE(a, nullptr) << c.anim;
        EXPECT_GE(a->frames.size(), c.atLeast) << c.anim;
    }
    // Types that can't generate are skipped, as the sixteen frames in slot 6 are asked just of
    // those that can.
    for (const SEnemyTypeRec& t : Built().enemies.types)
        if (t.canGenerate) {
            EXPECT_GE(FindAnim(t.anims[6])->frames.size(), 16u) << t.name;
        }
}

// The magic ladder's sparkles looped with life 200 and stayed 1,600 frames; the blast's beam and
// burst looped with life 40; the stun's sparks showed 8 of its 20 frames.
TEST(BuiltData, TimedParticlesNoLongerOutliveTheirEffects) {
    // A particle ages one life per animation cycle, and a "once" one per frame it rests on its
    // last picture. Each effect with the life its rule gives it and how long the effect lasts.
    const struct {
        const char* anim;
        int life, lasts;
    } cases[] = {
        {"LadderMagic", 200, 200}, {"BlastBeam", 40, 40},
        {"Blast", 40, 40},         {"Pimbo_FreezeParticle", 1, 20},
        {"FootPrint", 150, 150},   {"Wave", 20, 20},
        {"wPartice", 10, 10},      {"CometParticle", 55, 55},
        {"LavaParticle", 55, 55},
    };
    for (const auto& c : cases) {
        const SAniAnim* a = FindAnim(c.anim);
        ASSERT_NE(a, nullptr) << c.anim;
        const int frames = static_cast<int>(a->frames.size());
        // A loop of 8 frames with life 40 shows 320 frames, while the same frames played once show
        // 8 + 39 = 47. For a single frame the two formulas agree: life 150 gives 150.
        const int shown = a->loop && frames > 1 ? frames * c.life : frames + c.life - 1;
        // Together the two limits allow ten frames of slack. Pimbo_FreezeParticle, with life 1 and
        // 20 frames to last, therefore needs 20 to 30 pictures.
        EXPECT_GE(shown, c.lasts) << c.anim;
        EXPECT_LE(shown, c.lasts + 10) << c.anim << " stays half a second after its effect";
    }
}

// The magic ladder's sparkles stood half a cell left of the ladder, and the lightning bolt a
// cloud-half left of where the strike kills.
TEST(BuiltData, ParticlesNoLongerDrawnBesideWhereTheyAct) {
    const struct {
        const char* anim;
        int spawnedAt, middle; // relative to what the rule marks
    } cases[] = {
        {"LadderMagic", -16, 16},                     // 32 col - 16, for the cell at 32 col
        {"Thunder", 0, FindAnim("Cloud")->width / 2}, // the cloud's x; kills along its middle
        {"Blast", 0, 16},                             // Pimbo's cell
        {"BlastBeam", 0, 320},                        // the whole row
    };
    for (const auto& c : cases) {
        const SAniAnim* a = FindAnim(c.anim);
        ASSERT_NE(a, nullptr) << c.anim;
        // A particle's x is its left edge, so half the width leads to its middle. LadderMagic must
        // be 64 wide, as -16 + 32 = 16, and BlastBeam 640.
        EXPECT_EQ(c.spawnedAt + a->width / 2, c.middle) << c.anim;
    }
}

TEST(BuiltData, AtLeastFiveEnemyTypesWithNineDistinctPoses) {
    ASSERT_GE(Built().enemies.types.size(), 5u);
    std::set<std::vector<uint8_t>> walks;
    for (const SEnemyTypeRec& t : Built().enemies.types) {
        // A set drops repeated names, so nine entries mean that no two slots name the same
        // animation.
        std::set<std::string> slots(std::begin(t.anims), std::end(t.anims));
        EXPECT_EQ(slots.size(), 9u) << t.name << " shares animations between slots";
        const SAniAnim* walk = FindAnim(t.anims[0]);
        ASSERT_NE(walk, nullptr);
        // Pixels are compared, not file names, so two types whose walks begin with copies of one
        // picture count as a single look.
        walks.insert(LoadImage(walk->frames[0].image).bgra);
    }
    EXPECT_EQ(walks.size(), Built().enemies.types.size()) << "two enemy types look the same";
}

// Levels place no things: a thing that no enemy drops never turns up in the campaign.
TEST(BuiltData, EveryThingIsDroppedBySomeEnemy) {
    std::set<std::string> dropped;
    // An entry with chance 0 never yields its thing, so it doesn't count. Both sides are put in
    // capitals, as the two catalogues may spell a name differently.
    for (const SEnemyTypeRec& t : Built().enemies.types)
        for (const SEnemyDropRec& drop : t.drops)
            if (drop.chance > 0) dropped.insert(UpperName(drop.thing));
    for (const SThingRec& thing : Built().things.things)
        EXPECT_TRUE(dropped.count(UpperName(thing.name))) << thing.name << " is never dropped";
}

TEST(BuiltData, AnimationsHaveVisibleFramesThatMove) {
    for (const SAniAnim& a : Built().anims.anims) {
        std::set<std::vector<uint8_t>> distinct;
        for (const SAniFrame& f : a.frames) {
            const SImage image = LoadImage(f.image);
            size_t visible = 0;
            // Starting at 3 and stepping by 4 reads the alpha byte of each BGRA pixel; values up
            // to 32 are too faint to count as visible.
            for (size_t k = 3; k < image.bgra.size(); k += 4) visible += image.bgra[k] > 32;
            // More than half a percent of the pixels must show: a 64 x 64 picture has 4096, and
            // 4096 / 200 is 20, so it needs at least 21.
            EXPECT_GT(visible, image.bgra.size() / 4 / 200)
                << a.name << " frame " << f.image << " is empty";
            distinct.insert(image.bgra);
        }
        // Animations of several frames change; only the digits, icons and still pictures have one.
        if (a.frames.size() > 1) {
            // Over half of the pictures must differ, which allows some to return within a cycle: 8
            // frames need 5 different ones, and 2 frames need both.
            EXPECT_GT(distinct.size(), a.frames.size() / 2) << a.name << " hardly moves";
        }
    }
}

TEST(BuiltData, SpritesAreCutOutAndBackdropsAreOpaque) {
    const SImage pimbo = LoadImage(FindAnim("Pimbo_idle")->frames[0].image);
    EXPECT_EQ(pimbo.bpp, 32);
    // Byte 3 is the alpha of the first stored pixel, which lies in a corner of the picture.
    EXPECT_EQ(pimbo.bgra[3], 0) << "the corner of a sprite is transparent";
    for (const auto& [file, level] : Built().levels)
        for (const std::string& b : level.backgrounds) {
            int w, h, bpp;
            std::vector<uint8_t> bgra;
            ASSERT_TRUE(ReadTgaFile(ReadWholeFile(FindDataFile(Built(), "backgrounds\\" + b)), w, h,
                                    bpp, bgra))
                << b;
            // With 24 bits a pixel has no alpha channel, so a backdrop can't let anything show
            // through.
            EXPECT_EQ(bpp, 24) << b;
        }
}

TEST(BuiltData, TheFontSheetHasGlyphsInTheDrawnPartOfEachCell) {
    int w, h, bpp;
    std::vector<uint8_t> bgra;
    ASSERT_TRUE(ReadTgaFile(ReadWholeFile(FindDataFile(Built(), "font.tga")), w, h, bpp, bgra));
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 256);
    EXPECT_EQ(bpp, 32);
    // Counts the pixels with alpha above 128 in some rows of a character's 16 x 16 cell, the last
    // row excluded. The sheet is stored bottom row first, hence the 255 minus. 'A' is 65, so its
    // cell is column 1 of row 4: it starts at x 16, and its top line is stored row 255 - 64 = 191.
    auto inked = [&](int code, int fromTop0, int fromTop1) {
        int n = 0;
        for (int y = fromTop0; y < fromTop1; ++y)
            for (int x = 0; x < 16; ++x)
                n += bgra[(static_cast<size_t>(255 - ((code / 16) * 16 + y)) * 256 +
                           (code % 16) * 16 + x) *
                              4 +
                          3] > 128;
        return n;
    };
    for (int code : {'A', 'g', '0', '@', 'W'})
        EXPECT_GT(inked(code, 0, 15), 10) << static_cast<char>(code);
    // Codes 32 to 126 are the printable ASCII characters. Ink in the sixteenth line of a cell
    // would be lost, as that line isn't drawn.
    for (int code = 32; code < 127; ++code)
        EXPECT_EQ(inked(code, 15, 16), 0) << "code " << code << " reaches the undrawn row";
    EXPECT_EQ(inked(' ', 0, 16), 0);
}

TEST(BuiltData, TheMenuVideoDecodesAndLastsTenSeconds) {
    CVideoDecoder decoder;
    ASSERT_EQ(decoder.Open(FindDataFile(Built(), "videos\\menu.avi").c_str()), EVideoOpen::Ok);
    // At 21 frames a second, 210 frames make the ten seconds.
    EXPECT_GE(decoder.FrameCount(), 210); // the game shows about 21 frames a second
    const int n = decoder.FrameCount();
    // Each call fills a buffer of its own, so two frames can be held side by side and compared.
    auto frame = [&](int index) {
        std::vector<uint8_t> picture(128 * 128 * 4);
        EXPECT_TRUE(decoder.DecodeFrame(index, picture.data(), 128)) << index;
        return picture;
    };
    auto difference = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        double sum = 0;
        // Bytes are widened to int before the subtraction, so a darker value minus a brighter one
        // can't wrap. The result is the mean difference per byte, from 0 to 255.
        for (size_t k = 0; k < a.size(); ++k) sum += std::abs(a[k] - b[k]);
        return sum / static_cast<double>(a.size());
    };
    // The step from the last frame back to the first is no bigger than a step inside the loop.
    double step = 0;
    // The largest step at four places spread over the video becomes the measure for the seam.
    // Frame k + 1 stays inside the video even for n - 20.
    for (int k : {10, n / 3, n / 2, n - 20})
        step = std::max(step, difference(frame(k), frame(k + 1)));
    EXPECT_GT(step, 1.0) << "the video moves";
    // A quarter more than the largest sampled step is allowed, since the samples may miss the
    // liveliest moment.
    EXPECT_LE(difference(frame(n - 1), frame(0)), step * 1.25)
        << "the loop jumps where it starts again";
}

// Pimbo, the beetle and the hornet once walked and flew behind New Game, Continue and Options,
// where the buttons' words were hard to read. Behind every button's picture the video now
// changes little from one frame to the next, at every step of the loop.
TEST(BuiltData, TheMenuVideoMovedBehindTheButtons) {
    CVideoDecoder decoder;
    ASSERT_EQ(decoder.Open(FindDataFile(Built(), "videos\\menu.avi").c_str()), EVideoOpen::Ok);
    constexpr int kSide = 256; // the decoded picture spans the 640 x 480 screen
    struct SBox {
        int x0, y0, x1, y1;
    };
    // The box of each button's ink (any of its three pictures) on the decoded picture.
    std::vector<SBox> boxes;
    for (int b = 0; b < BUTTON_COUNT; ++b) {
        int left = 640, bottom = 480, right = 0, top = 0;
        for (const char* name : menuanims::kButtons[b]) {
            const SAniAnim* anim = FindAnim(name);
            ASSERT_NE(anim, nullptr) << name;
            const SImage picture = LoadImage(anim->frames[0].image);
            ASSERT_EQ(picture.bpp, 32) << name;
            for (int y = 0; y < std::min(anim->height, picture.h); ++y)
                for (int x = 0; x < std::min(anim->width, picture.w); ++x)
                    if (picture.bgra[(static_cast<size_t>(y) * picture.w + x) * 4 + 3] > 0) {
                        left = std::min(left, kButtonPlaces[b].x + x);
                        right = std::max(right, kButtonPlaces[b].x + x + 1);
                        bottom = std::min(bottom, kButtonPlaces[b].y + y);
                        top = std::max(top, kButtonPlaces[b].y + y + 1);
                    }
        }
        ASSERT_LT(left, right) << menuanims::kButtons[b][0] << " has no ink";
        boxes.push_back({std::max(0, left * kSide / 640), std::max(0, bottom * kSide / 480),
                         std::min(kSide, (right * kSide + 639) / 640),
                         std::min(kSide, (top * kSide + 479) / 480)});
    }
    std::vector<uint8_t> before(kSide * kSide * 4), now(kSide * kSide * 4);
    ASSERT_TRUE(decoder.DecodeFrame(0, before.data(), kSide));
    std::vector<double> worst(boxes.size(), 0);
    for (int f = 1; f <= decoder.FrameCount(); ++f) {
        ASSERT_TRUE(decoder.DecodeFrame(f % decoder.FrameCount(), now.data(), kSide)) << f;
        for (size_t b = 0; b < boxes.size(); ++b) {
            double sum = 0;
            for (int y = boxes[b].y0; y < boxes[b].y1; ++y)
                for (int x = boxes[b].x0; x < boxes[b].x1; ++x)
                    for (int c = 0; c < 3; ++c) {
                        const size_t k = (static_cast<size_t>(y) * kSide + x) * 4 + c;
                        sum += std::abs(now[k] - before[k]);
                    }
            const double area = (boxes[b].x1 - boxes[b].x0) * (boxes[b].y1 - boxes[b].y0) * 3.0;
            worst[b] = std::max(worst[b], sum / area);
        }
        before.swap(now);
    }
    // The mean change of a colour channel between two frames: the scrolling hills and soil stay
    // under 2; a walker in the box, or the old fine-grained soil behind Quit, passed 3.9.
    for (size_t b = 0; b < boxes.size(); ++b) EXPECT_LT(worst[b], 2.5) << menuanims::kButtons[b][0];
}

TEST(BuiltData, TheCampaignChainsEveryLevelOnceToTheOneFinalLevel) {
    std::string at = "LEVEL01.LVL";
    std::vector<std::string> chain;
    int world = 0;
    // The walk ends at the first final level. An unknown name or a level met before stops the test
    // through ASSERT, so a ring of levels can't keep it going forever.
    while (true) {
        const auto found = Built().levels.find(at);
        ASSERT_NE(found, Built().levels.end()) << at;
        ASSERT_EQ(std::count(chain.begin(), chain.end(), at), 0) << at << " comes twice";
        chain.push_back(at);
        // Staying in a world or moving on is fine; a drop to a lower number is not.
        EXPECT_GE(found->second.world, world) << at << " goes back to an earlier world";
        world = found->second.world;
        if (found->second.finalLevel) break;
        // The level map is keyed by names in capitals, so the stored name has to be converted
        // before the next lookup.
        at = UpperName(found->second.strings[7]);
    }
    // No level enters the chain twice, so equal sizes mean that each one was reached. A second
    // final level would either cut the chain short or lie outside it, and both show here.
    EXPECT_EQ(chain.size(), Built().levels.size()) << "a level the chain never reaches";
    EXPECT_EQ(chain.front(), "LEVEL01.LVL");
    // The menu lists each world's levels in the order they are played.
    size_t next = 0;
    // The position in the chain carries on from one world to the next, so the menu's lists laid
    // end to end must equal the chain.
    for (int w = 0; w < 10; ++w) {
        const SMenuWorldRec& menuWorld = Built().menu.worlds[w];
        // Only the first level is open: the player's progress opens the rest.
        EXPECT_EQ(menuWorld.open != 0, w == 0) << "world " << w;
        for (const auto& level : menuWorld.levels) {
            EXPECT_EQ(level.open != 0, next == 0) << level.levelFile;
            // A menu with more entries than the chain must stop here, before the position is used
            // as an index.
            ASSERT_LT(next, chain.size());
            EXPECT_EQ(UpperName(level.levelFile), chain[next]) << "world " << w;
            EXPECT_EQ(Built().levels.at(chain[next]).world, w) << chain[next];
            ++next;
        }
    }
    // The loop catches surplus menu entries; this catches a menu that ends too early.
    EXPECT_EQ(next, chain.size()) << "a level missing from the levels menu";
    // A player tells the levels apart by their titles.
    std::map<std::string, std::string> titles;
    for (const auto& [file, level] : Built().levels) {
        EXPECT_FALSE(level.strings[0].empty()) << file << " has no title";
        // emplace keeps the entry already there, so for a repeated title it hands back the earlier
        // file, which the message then names.
        const auto [named, fresh] = titles.emplace(level.strings[0], file);
        EXPECT_TRUE(fresh) << file << " has the title of " << named->second;
    }
}

TEST(BuiltData, EachWorldPlaysMusicOfItsOwn) {
    std::set<std::string> tunes;
    for (int world = 0; world < 10; ++world) {
        const std::string event = "World" + std::to_string(world) + "Music";
        std::string wave;
        for (const SSoundGroupRec& group : Built().sounds.groups)
            for (const SSoundEventRec& e : group.events)
                if (UpperName(e.name) == UpperName(event)) wave = e.slots[0].file;
        ASSERT_FALSE(wave.empty()) << event;
        const std::vector<uint8_t> bytes = ReadWholeFile(FindDataFile(Built(), "sounds\\" + wave));
        ASSERT_GT(bytes.size(), 44u) << wave;
        tunes.insert(std::string(bytes.begin() + 44, bytes.end()));
        // A level lasts minutes: its loop should not come round before 45 seconds.
        auto u32 = [&](size_t at) {
            return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                   uint32_t(bytes[at + 3]) << 24;
        };
        EXPECT_GE(static_cast<double>(u32(40)) / u32(28), 45.0) << wave;
    }
    EXPECT_EQ(tunes.size(), 10u) << "ten worlds, ten different tunes";
}

// The levels menu plays each level's winning timeline as its solution.
TEST(BuiltData, EveryLevelShipsItsSolution) {
    ASSERT_FALSE(Built().levels.empty());
    for (const auto& [name, level] : Built().levels) {
        std::string lower = name.substr(0, name.rfind('.'));
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const std::string path = std::string(B2_DATA_DIR) + "/solutions/" + lower + ".keys";
        FILE* file = std::fopen(path.c_str(), "rb");
        EXPECT_NE(file, nullptr) << path;
        if (file) std::fclose(file);
    }
}
