// Things Pimbo collects: what each gives, and loose things flying, fading and picked up.
#include "unit/PimboFixtures.h"

#include "enemies/EnemyPopulation.h"

namespace {

// The fixture replaces the catalogue with two known things, of which the Coin is given 25 points
// so that a pickup can be seen in the score.
class LooseThings : public Pimbo {
protected:
    void SetUp() override {
        Pimbo::SetUp();
        SThingFixture coin{"Coin", "Lift"};
        coin.points = 25;
        WriteFile("Levels/things.thx", MakeThingCatalogue({coin, {"Gem", "Lift"}}));
        g_things.Load("Levels\\things.thx");
    }

    static CLooseThings& Loose() { return g_world.looseThings; }
};

// The index picks a letter of E, X, T, R, A, from 0 to 4, and is not checked. The points are set
// to 0 so that a letter leaves the score alone.
SThing Letter(int index) {
    SThing thing;
    bool* letters[5] = {&thing.letterE, &thing.letterX, &thing.letterT, &thing.letterR,
                        &thing.letterA};
    *letters[index] = true;
    thing.points = 0;
    return thing;
}

} // namespace

TEST_F(LooseThings, EachThingGivesWhatItSays) {
    Play(Room());
    CPimbo& p = P();
    SThing shovel;
    shovel.digLevel = 20;
    SThing drill;
    drill.digLevel = 50;
    SThing odd;
    odd.digLevel = 30;
    // The odd level comes first, while he still digs with strength 10, so a wrongly accepted 30
    // would be visible.
    p.PickUp(&odd);
    EXPECT_EQ(p.digStrength, 10) << "only 20 and 50 are tools";
    p.PickUp(&drill);
    p.PickUp(&shovel);
    EXPECT_EQ(p.digStrength, 50) << "a shovel does not replace the drill";
    EXPECT_EQ(p.digAnim, p.anims[PA_POWER_DRILL]);

    SThing kit;
    // One thing carries many gifts at once, to show that PickUp goes through all of them and does
    // not stop at the first.
    kit.baseball = kit.bomb = kit.blast = kit.mine = kit.magicWand = kit.magicRing = true;
    kit.freeze = kit.crystal = kit.invulnerable = true;
    kit.points = 7;
    const int score = g_world.score, protection = p.protection;
    p.PickUp(&kit);
    // The five counts start at zero, and each gift adds one.
    EXPECT_EQ(p.baseballs + p.bombs + p.blasts + p.mines + p.magicLadders, 5);
    EXPECT_TRUE(p.holeBonus);
    EXPECT_EQ(g_world.freezeTimer, 300);
    EXPECT_EQ(g_world.crystalTimer, 450);
    // Protection is added to what he has left, while the two timers above are compared with fixed
    // values.
    EXPECT_EQ(p.protection, protection + 600);
    EXPECT_EQ(g_world.score, score + 7);

    SThing toolbox;
    toolbox.toolbox = true;
    // One more toolbox than there are flags shows that picking one up with everything already kept
    // does no harm.
    for (int i = 0; i < KEEP_FLAGS + 1; ++i) p.PickUp(&toolbox);
    for (uint8_t flag : p.keepFlags) EXPECT_EQ(flag, 1);

    const int lives = p.lives;
    auto pickLetter = [&p](int index) {
        const SThing letter = Letter(index);
        p.PickUp(&letter);
    };
    // This gives him E, X, T and R. The second R must not count as the missing letter; only the A
    // completes the word, which adds a life and clears all five letters.
    for (int i = 0; i < 4; ++i) pickLetter(i);
    pickLetter(3);
    EXPECT_EQ(p.lives, lives) << "a letter he has changes nothing";
    pickLetter(4);
    EXPECT_EQ(p.lives, lives + 1);
    for (uint8_t letter : p.letters) EXPECT_EQ(letter, 0);
}

TEST_F(LooseThings, ALooseThingFallsSettlesAndIsGoneAfter1800Frames) {
    Play(Room());
    Loose().Spawn(400, 300, 3, 2, g_things.Find("Gem"));
    Frames(200);
    const SLooseThing& gem = Loose().things[0];
    ASSERT_TRUE(gem.active);
    const float drawnBottom = gem.y + 32; // drawn one picture height above its position
    EXPECT_GE(drawnBottom, 64) << "resting on the floor, not through it";
    EXPECT_LT(drawnBottom, 64 + 8);
    EXPECT_GT(gem.restCount, 10);
    // With the 200 frames before, this makes 1799, so the single frame after it is the 1800th.
    Frames(1799 - 200);
    EXPECT_TRUE(gem.active);
    Frames(1);
    EXPECT_FALSE(gem.active);
}

TEST_F(LooseThings, PimboCollectsWhatHeTouches) {
    Play(Room());
    const int score = g_world.score;
    // The name is written in lower case although the catalogue says Coin, so this also relies on
    // Find ignoring case.
    Loose().Spawn(P().x, P().y + 8, 0, 0, g_things.Find("coin"));
    Frames(2);
    EXPECT_EQ(Loose().ActiveCount(), 0);
    EXPECT_EQ(g_world.score, score + 25);
}

TEST_F(LooseThings, DyingEnemiesDropThingsAndTheDeveloperShowersThem) {
    SEnemyTypeFixture rich;
    rich.name = "Rich";
    rich.dropCount = 3;
    // Both drops have 100, and the drill is listed first. He digs with strength 50 already, so the
    // drill is passed over and all three drops are coins.
    rich.drops = {{"PowerDrill", 100}, {"Coin", 100}};
    // The catalogue from SetUp has no drill, so it is replaced by one that has.
    WriteFile("Levels/things.thx", MakeThingCatalogue({{"Coin", "Lift"}, {"PowerDrill", "Lift"}}));
    g_things.Load("Levels\\things.thx");
    // The dig level is set on the loaded thing itself, since that is what marks it as a tool he
    // may already have.
    g_things.Find("PowerDrill")->digLevel = 50;
    WriteFile("Levels/enemy.en", MakeEnemyCatalogue({rich}));
    g_enemyTypes.Load("Levels\\enemy.en");
    SLevelFixture level = Room();
    level.enemies = {{19 * 32, 0, "Rich"}};
    Play(level);
    P().digStrength = 50;
    SEnemy& enemy = g_world.enemies.enemies[0];
    g_enemyPopulation.DropThings(enemy);
    ASSERT_EQ(Loose().ActiveCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Loose().things[i].kind, g_things.Find("Coin")) << "he has the drill already";
        EXPECT_EQ(Loose().things[i].x, static_cast<float>(enemy.x));
    }

    // The enemy's three coins are removed, so that the count and slot 0 below belong to the shower
    // alone.
    Loose().Clear();
    P().protection = 1000;
    // The script holds CONTROL and SHIFT, presses T in the first frame and lets it go in the
    // second.
    Frames(2, "1 down CONTROL\n1 down SHIFT\n1 down T\n2 up T");
    const int showered = Loose().ActiveCount();
    EXPECT_GE(showered, 2);
    EXPECT_LE(showered, 10);
    // In a field of 640 x 416, the point (32, 64) mirrors to (608, 352). The tolerance of 4 leaves
    // room for movement since the spawn.
    EXPECT_NEAR(Loose().things[0].x, 640 - 32, 4) << "mirrored through the middle";
    EXPECT_NEAR(Loose().things[0].y, 416 - 64, 4);
}
