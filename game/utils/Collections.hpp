#pragma once

// The sequence, collection and list operations in one include.
#include "game/utils/DistinctBy.hpp"
#include "game/utils/Lists.hpp"
#include "game/utils/Sequences.hpp"
#include "game/utils/SkipLast.hpp"
#include "game/utils/WeightedRandom.hpp"
