// A copy of a game in play, to go back to.
#include "app/GameSnapshot.h"

#include "core/Anim.h"
#include "enemies/EnemyPopulation.h"

#include <algorithm>

namespace {

// Hands each part of the world that play changes to `copy`, the world's
// part first and the snapshot's beside it.
template <class Copy> void EachPart(CWorld& world, SWorldPlay& play, Copy copy) {
    copy(world.playState, play.playState);
    copy(world.debugOverlay, play.debugOverlay);
    copy(world.fps, play.fps);
    copy(world.outcome, play.outcome);
    copy(world.counts, play.counts);
    copy(world.freezeTimer, play.freezeTimer);
    copy(world.lifts, play.lifts);
    copy(world.ridingLift, play.ridingLift);
    copy(world.crystalTimer, play.crystalTimer);
    copy(world.worldNumber, play.worldNumber);
    copy(world.score, play.score);
    copy(world.timeBar, play.timeBar);
    copy(world.weather, play.weather);
    copy(world.thunderStorm, play.thunderStorm);
    copy(world.baseballs, play.baseballs);
    copy(world.cometShower, play.cometShower);
    copy(world.looseThings, play.looseThings);
    copy(world.iceberg, play.iceberg);
    copy(world.teleport, play.teleport);
    copy(world.enemies.hasKeyType, play.hasKeyEnemyType);
    copy(world.enemies.keyEnemy, play.keyEnemy);
    copy(world.pimbo, play.pimbo);
    copy(world.grid, play.grid);
    copy(world.debugZones, play.debugZones);
}

template <class Copy> void EachPart(CAnim& anim, SAnimPlay& play, Copy copy) {
    copy(anim.current, play.current);
    for (int i = 0; i < 4; ++i) copy(anim.colour[i], play.colour[i]);
    copy(anim.bottomAlpha, play.bottomAlpha);
    copy(anim.width, play.width);
    copy(anim.height, play.height);
    copy(anim.shear, play.shear);
    copy(anim.texU, play.texU);
    copy(anim.texV, play.texV);
    copy(anim.rotX, play.rotX);
    copy(anim.rotY, play.rotY);
    copy(anim.rotZ, play.rotZ);
    copy(anim.xOffset, play.xOffset);
    copy(anim.yOffset, play.yOffset);
    copy(anim.postX, play.postX);
    copy(anim.postY, play.postY);
    copy(anim.yAdjust, play.yAdjust);
    copy(anim.blendSrc, play.blendSrc);
    copy(anim.blendDst, play.blendDst);
    copy(anim.reverse, play.reverse);
}

const auto kIntoCopy = [](auto& live, auto& copy) { copy = live; };
const auto kBackFromCopy = [](auto& live, auto& copy) { live = copy; };

} // namespace

void CGameSnapshot::Take() {
    CWorld& world = g_world;
    EachPart(world, world_, kIntoCopy);
    world_.enemyCount = world.enemies.count;
    world_.fileEnemyCount = world.enemies.fileCount;
    world_.enemies.assign(world.enemies.enemies.get(),
                          world.enemies.enemies.get() + world.enemies.count);
    world_.props.assign(world.props.props.get(), world.props.props.get() + world.props.count);
    particles_ = g_particles;
    aliveEnemies_ = g_enemyPopulation.aliveEnemies;
    anims_.resize(static_cast<size_t>(g_anims.Count()));
    for (int i = 0; i < g_anims.Count(); ++i)
        EachPart(*g_anims.At(i), anims_[static_cast<size_t>(i)], kIntoCopy);
    frameCounter_ = g_frameCounter;
    random_ = SaveRandom();
    game_ = g_game;
    controls_ = g_controls;
    controlStep_ = g_controlStep;
}

void CGameSnapshot::Restore() {
    CWorld& world = g_world;
    EachPart(world, world_, kBackFromCopy);
    // Within the level the snapshot was taken in, its enemy and prop lists
    // are the same allocations: pointers into them (holes, the key enemy,
    // the ridden lift) stay good.
    world.enemies.count = world_.enemyCount;
    world.enemies.fileCount = world_.fileEnemyCount;
    std::copy(world_.enemies.begin(), world_.enemies.end(), world.enemies.enemies.get());
    std::copy(world_.props.begin(), world_.props.end(), world.props.props.get());
    g_particles = particles_;
    g_enemyPopulation.aliveEnemies = aliveEnemies_;
    for (int i = 0; i < g_anims.Count() && i < static_cast<int>(anims_.size()); ++i)
        EachPart(*g_anims.At(i), anims_[static_cast<size_t>(i)], kBackFromCopy);
    g_frameCounter = frameCounter_;
    RestoreRandom(random_);
    g_game = game_;
    g_controls = controls_;
    g_controlStep = controlStep_;
}
