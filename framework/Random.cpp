/*
 * Scales one generator draw into the range: for (0, 4), a draw of 2^30 gives 0.5 and so 2.
 */
#include "framework/Random.h"

#include "engine/system/Random.h"

int getRandomNumber(int a, int b) {
    const float u = static_cast<float>(engine::system::nextRandom()) * (1.0f / 2147483648.0f);
    return static_cast<int>(u * static_cast<float>(b - a) + static_cast<float>(a));
}
