#pragma once

#include <boost/describe/enum.hpp>
#include <string>
#include <variant>

namespace Sdk {

/// Where the player stands in a step of the game's progression.
enum class ProgressionStatus { Start, Complete, Fail };
BOOST_DESCRIBE_ENUM(ProgressionStatus, Start, Complete, Fail)

/// Whether a resource was gained by the player (Source) or spent (Sink).
enum class ResourceFlow { Source, Sink };
BOOST_DESCRIBE_ENUM(ResourceFlow, Source, Sink)

/// What happened with an advertisement.
enum class AdAction { Clicked, Show, FailedShow, RewardReceived };
BOOST_DESCRIBE_ENUM(AdAction, Clicked, Show, FailedShow, RewardReceived)

/// The kind of advertisement.
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
BOOST_DESCRIBE_ENUM(AdType, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner)

/// A step of progression: only the first (outermost) progression level is carried.
struct ProgressionEvent {
    ProgressionStatus status = ProgressionStatus::Start;
    std::string progression01;
    friend bool operator==(const ProgressionEvent&, const ProgressionEvent&) = default;
};

/// A change of an in-game currency, attributed to an item.
struct ResourceEvent {
    ResourceFlow flow = ResourceFlow::Source;
    std::string currency;
    float amount = 0.0f;
    std::string itemType;
    std::string itemId;
    friend bool operator==(const ResourceEvent&, const ResourceEvent&) = default;
};

/// Something that happened with an advertisement at a placement.
struct AdEvent {
    AdAction action = AdAction::Show;
    AdType adType = AdType::Video;
    std::string adNetwork;
    std::string placement;
    friend bool operator==(const AdEvent&, const AdEvent&) = default;
};

/// Any event the service accepts.
using Event = std::variant<ProgressionEvent, ResourceEvent, AdEvent>;

/// The event as one line of JSON (no line break): "category" first, then the fields in declared order,
/// enumerations by name. Text that is not valid UTF-8 is written with replacement characters.
std::string ToJsonLine(const Event& event);

/// The category word an event is filed under: "progression", "resource" or "ad".
const char* CategoryOf(const Event& event);

} // namespace Sdk
