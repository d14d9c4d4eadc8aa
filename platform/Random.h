#pragma once

#include <cstdint>
#include <functional>

/// The program's one pseudo-random generator: uniform, seeded from the time
/// of day. Not for anything that needs secrecy.
namespace platform {

/// Seeds the generator from the time of day: UTC milliseconds since midnight.
void Randomize();

/// A uniform random integer from 0 to range - 1; 0 when range is 0 or less.
int Random(int range);

/// Seeds the generator with `seed`, as Randomize does with the time.
void SetRandSeed(std::uint32_t seed);

/// UTC milliseconds since midnight, 0 to 86 399 999.
std::uint32_t TimeOfDayMs();

/// Where Randomize reads the time of day; an empty function restores the
/// system clock. Tests put a sequence of their own here.
void SetTimeOfDaySource(std::function<std::uint32_t()> source);

} // namespace platform
