#include "shell/ShuffleDeck.h"

#include <algorithm>
#include <numeric>

#include "effects/Random.h"

namespace corvane {

void TShuffleDeck::Reset() {
    FPlaylist.clear();
    FCards.clear();
    FNext = 0;
    FLast = -1;
    FHeld.clear();
}

bool TShuffleDeck::HeldByOthers(int card, const void* holder) const {
    return std::any_of(FHeld.begin(), FHeld.end(), [&](const auto& held) {
        return held.first != holder && held.second == card;
    });
}

bool TShuffleDeck::Held(int card) const {
    return std::any_of(FHeld.begin(), FHeld.end(),
                       [&](const auto& held) { return held.second == card; });
}

void TShuffleDeck::NewRound() {
    const int count = int(FPlaylist.size());
    FCards.resize(size_t(count));
    std::iota(FCards.begin(), FCards.end(), 0);
    for (int i = count - 1; i > 0; --i) std::swap(FCards[size_t(i)], FCards[size_t(Random(i + 1))]);
    // The round that ended with a card does not begin with it.
    if (count > 1 && FCards[0] == FLast)
        std::swap(FCards[0], FCards[size_t(1 + Random(count - 1))]);
    FNext = 0;
}

int TShuffleDeck::Deal(const std::vector<std::string>& playlist, const void* holder) {
    if (playlist != FPlaylist) {
        // Another playlist: its own deck, from its first round; what is held stays held (the
        // screens still show it), as far as the positions still exist.
        FPlaylist = playlist;
        FCards.clear();
        FNext = 0;
        FLast = -1;
        std::erase_if(FHeld, [&](const auto& held) { return held.second >= int(playlist.size()); });
    }
    if (FPlaylist.empty()) return 0;
    // The first card left in the round that passes the test, moved to the front of what is left.
    auto take = [&](auto passes) {
        for (size_t i = FNext; i < FCards.size(); ++i)
            if (passes(FCards[i])) {
                std::swap(FCards[FNext], FCards[i]);
                return true;
            }
        return false;
    };
    auto free = [&](int card) { return !Held(card); };
    auto notOthers = [&](int card) { return !HeldByOthers(card, holder); };
    if (FNext >= FCards.size()) NewRound();
    if (!take(free) && !take(notOthers)) {
        // Everything left in this round is on other screens, so it has been seen: a new round.
        // (With fewer entries than screens, nothing can keep apart from them.)
        NewRound();
        if (!take(free)) take(notOthers);
    }
    const int card = FCards[FNext++];
    FLast = card;
    FHeld[holder] = card;
    return card;
}

}  // namespace corvane
