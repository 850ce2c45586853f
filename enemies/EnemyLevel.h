// What the enemies meet in the level and what they may do to it. The world
// answers it, and Pimbo answers for himself; the enemies need nothing else
// of either.
#pragma once

#include "runtime/PlayerTouch.h"

class CAnim;
class CCellGrid;
class CLooseThings;
struct CEnemyList;

// Pimbo as the enemies see him.
class CEnemyTarget : public CPlayerTouch {
public:
    virtual int X() const = 0;
    virtual int Y() const = 0;
    virtual int Col() const = 0;
    virtual int Row() const = 0;
    // A swing of an enemy's freezing weapon caught him.
    virtual void Freeze() = 0;
    // His equipment already outdoes what the thing would give.
    virtual bool Outdoes(const SThing& thing) const = 0;

protected:
    ~CEnemyTarget() = default;
};

class CEnemyLevel {
public:
    virtual CEnemyList& Enemies() = 0;
    virtual CCellGrid& Grid() = 0;
    virtual CEnemyTarget& Target() = 0;
    virtual CLooseThings& LooseThings() = 0;
    // Pimbo's freeze holds every enemy where it stands.
    virtual bool Frozen() const = 0;
    // What a frozen enemy looks like.
    virtual CAnim* CrystalAnim() const = 0;
    virtual void AddScore(int points) = 0;

protected:
    ~CEnemyLevel() = default;
};
