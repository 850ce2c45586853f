// The enemy catalogue: the types read from "Levels\enemy.en".
#pragma once

#include "enemies/EnemyType.h"

#include <memory>

class CEnemyMgr {
public:
    void Load(const char* path);
    // The type of that name (any case, any folder part); the first type when
    // none has it; nullptr only when the catalogue is empty.
    SEnemyType* FindEnemy(CStr name);
    int Count() const { return count_; }
    SEnemyType* At(int index) { return index >= 0 && index < count_ ? &types_[index] : nullptr; }
    void Clear();

private:
    int count_ = 0;
    std::unique_ptr<SEnemyType[]> types_;
};

extern CEnemyMgr g_enemyTypes;
