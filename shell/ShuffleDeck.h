#pragma once
// A shuffled deck of a playlist's positions, for choices made "at random" that should not repeat
// before everything has come: each round deals every position once, in an order drawn with the
// program's generator Random (a Fisher-Yates shuffle), and a new round never begins with the
// position that ended the last. The deck is dealt anew when the playlist changes.
//
// Several slideshows (one per screen) deal from one deck. Each one holding a card (the position
// it was dealt last, which it shows), the deal passes over cards another holds, so that no two
// screens show the same entry while the playlist has at least as many entries as there are
// screens: it takes the next card that nobody holds, else one that no other holder holds. A card
// passed over stays in the round. When every card left in the round is held by others (one
// screen changing much faster than the others), the round ends there and a new one begins.

#include <map>
#include <string>
#include <vector>

namespace corvane {

class TShuffleDeck {
  public:
    // The next position of a playlist of playlist.size() entries for `holder`, who holds it from
    // then on; 0 for an empty playlist. Draws from Random only when a round begins.
    int Deal(const std::vector<std::string>& playlist, const void* holder);
    // The holder has gone: what it held is free again.
    void Forget(const void* holder) { FHeld.erase(holder); }
    // A fresh deck: no rounds dealt, nothing held.
    void Reset();

  private:
    std::vector<std::string> FPlaylist;  // the playlist the deck was dealt for
    std::vector<int> FCards;             // this round's order
    size_t FNext = 0;                    // the next card of the round
    int FLast = -1;                      // the card dealt last
    std::map<const void*, int> FHeld;

    void NewRound();
    // Whether a holder other than `holder` holds the card; whether anyone does.
    bool HeldByOthers(int card, const void* holder) const;
    bool Held(int card) const;
};

}  // namespace corvane
