#pragma once
// The outcome of a shown advertisement, shared by both ad networks and the reward popup.

namespace Ads {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

}  // namespace Ads
