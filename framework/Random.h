#pragma once

// An integer drawn uniformly from a to b - 1 from the process-wide 48-bit generator, computed
// in single precision as the game always has: trunc(v / 2^31 * (b - a) + a).
int getRandomNumber(int a, int b);
