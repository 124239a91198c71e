// The item a card cell carries from the start of a round. A chest item k (2 to 7) is chest type k - 2.
#pragma once

enum class InitialItem {
    None = 0,
    Coins = 1,
    WoodenChest = 2,
    BronzeChest = 3,
    SilverChest = 4,
    GoldenChest = 5,
    PlatinumChest = 6,
    UniqueChest = 7,
    JackpotGem = 8,
};
