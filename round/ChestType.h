// The kinds of chest a round pays; chest item k (2 to 7) of a card cell is kind k - 2.
#pragma once

enum class ChestType { Wooden = 0, Bronze = 1, Silver = 2, Golden = 3, Platinum = 4, Unique = 5 };
