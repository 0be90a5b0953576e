#pragma once

// The sequence, collection and list operations in one include.
#include "game/utils/collections/DistinctBy.hpp"
#include "game/utils/collections/Lists.hpp"
#include "game/utils/collections/Sequences.hpp"
#include "game/utils/collections/SkipLast.hpp"
#include "game/utils/collections/WeightedRandom.hpp"
