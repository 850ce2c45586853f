// Icebergs on fixture levels: when they fall, how they break, whom they hurt.
#include "unit/PimboFixtures.h"

#include "core/Random.h"

namespace {

// The fixture adds access to the world's one pool of icebergs to what Pimbo offers for playing a
// level and running frames.
class Iceberg : public Pimbo {
protected:
    static CIceberg& Pool() { return g_world.iceberg; }
    // The iceberg in slot i, passing through every cell or through none.
    static SIceberg& Made(int i, bool passEverywhere) {
        // A mask with one value throughout settles beforehand whether cells stop the iceberg. The
        // caller must know that its iceberg is in slot i, and the tests do so by spawning into an
        // empty pool.
        SIceberg& iceberg = Pool().icebergs[i];
        for (auto& column : iceberg.passMask)
            for (bool& passes : column) passes = passEverywhere;
        return iceberg;
    }
    static int Count(bool small) {
        int count = 0;
        for (const SIceberg& iceberg : Pool().icebergs)
            count += iceberg.active && iceberg.small == small ? 1 : 0;
        return count;
    }
};

} // namespace

TEST_F(Iceberg, TheyFallOnlyOnceTheTimeIsUpAndAResetClearsThem) {
    Play(Room());
    // A fixed seed makes the random falls the same on every run.
    SeedRandom(12);
    Frames(400);
    EXPECT_EQ(Pool().ActiveCount(), 0) << "time is left";
    g_world.timeBar.timeLeft = 0;
    // The loop stops at the first iceberg, which is why exactly one can be expected. Its limit of
    // 600 frames is eight times the average wait.
    for (int i = 0; i < 600 && Pool().ActiveCount() == 0; ++i) Frames(1);
    ASSERT_EQ(Count(false), 1) << "about one frame in 75 drops one";
    for (const SIceberg& iceberg : Pool().icebergs) {
        if (!iceberg.active) continue;
        EXPECT_GE(iceberg.x, 24);
        EXPECT_LE(iceberg.x, 640);
        EXPECT_LE(iceberg.y, 384 - 48) << "from the top of the play field";
        EXPECT_EQ(iceberg.anim, FindAnim("Iceberg"));
    }
    g_world.Reset(false);
    EXPECT_EQ(Pool().ActiveCount(), 0);
}

TEST_F(Iceberg, ABigOneBreaksOnItsFirstHardLandingAndItsFragmentsNeverBreak) {
    Play(Room());
    Pool().Spawn(300, 200, 0, -5, false);
    SIceberg& big = Made(0, false);
    EXPECT_FALSE(Pool().MayBeAt(g_world.grid, big, 300, 20)) << "the floor holds it";
    Made(0, true);
    EXPECT_TRUE(Pool().MayBeAt(g_world.grid, big, 300, 20)) << "unless it passes through that cell";
    Made(0, false);
    for (int i = 0; i < 60 && Count(true) == 0; ++i) Frames(1);
    const int fragments = Count(true);
    EXPECT_GE(fragments, 2);
    EXPECT_LE(fragments, 4);
    EXPECT_LE(big.lifetime, CIceberg::kBrokenLifetime);
    for (const SIceberg& iceberg : Pool().icebergs)
        if (iceberg.active && iceberg.small) {
            EXPECT_EQ(iceberg.anim, FindAnim("IcebergSmall"));
        }
    Frames(CIceberg::kBrokenLifetime);
    EXPECT_FALSE(big.active) << "a broken iceberg lasts ten more frames";
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        ASSERT_LE(Pool().ActiveCount(), fragments) << "a fragment broke again";
    }
    Frames(CIceberg::kLifetime);
    EXPECT_EQ(Pool().ActiveCount(), 0) << "they melt away";
}

TEST_F(Iceberg, OnlyAFastOneCostsPimboALife) {
    struct SCase {
        bool small;
        int x, y, vy;
        int livesLost;
    };
    const SCase cases[] = {
        {false, 24, 60, -10, 1}, // dropping onto his head through every cell
        {true, 36, 60, 0, 0},    // settling down beside his feet
    };
    for (const SCase& c : cases) {
        Play(Room());
        Pool().Spawn(c.x, c.y, 0, c.vy, c.small);
        // The big one passes through all cells and so reaches him from above, while the small one
        // is held by the floor.
        SIceberg& iceberg = Made(0, !c.small);
        const int lives = P().lives;
        Frames(20);
        EXPECT_EQ(lives - P().lives, c.livesLost) << "small " << c.small;
        EXPECT_EQ(iceberg.active, c.livesLost == 0) << "one that hits is gone";
        // The reset empties the pool, so the next case finds its iceberg in slot 0 again.
        g_world.Reset(false);
    }
}
