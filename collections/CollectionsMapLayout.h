// The collections map's screen objects and templates, laid out so that the map's position formulas land
// on the nodes: the scroll view with its content, the panel row, the clouds layer, the marker layer and
// the panel, node, tooltip and sequence templates.
#pragma once

#include "platform/object.h"

class ScrollableCollectionsPanelScript;

namespace CollectionsMapLayout {

// W: one collection's step, the round picture (615) and the milestone area (650).
inline constexpr float PANEL_WIDTH = 1265;
// Content units per canvas unit are 1 / MAP_SCALE: the map is drawn at half size on the 1080-wide lobby.
inline constexpr float MAP_SCALE = 0.5f;
// Wider than the map's viewport (1080 / MAP_SCALE) and the clouds' scroll margin (300) together: the two
// cloud panels leapfrog one width at a time, so each must be able to fill the view alone.
inline constexpr float CLOUD_WIDTH = 2500;
// Node centres from the panel's left edge, milestones 1 to 3; the marker layer sits at content x 0, so
// that the marker formula's x lands on the node of the same milestone.
inline constexpr float NODE_X[3] = {790, 970, 1150};
inline constexpr float NODE_Y[3] = {-10, 90, -10};

// Builds the map under `parent` for a lobby `canvasWidth` wide; the map still needs its Init.
ScrollableCollectionsPanelScript* Build(engine::ScreenObject* parent, engine::ScreenObject* popupCanvas,
                                        float canvasWidth);

// The container's left padding Pc for a canvas width: the panels sit where the marker formula expects
// their nodes.
float RowPadding(float canvasWidth);

engine::Prefab PanelTemplate();
engine::Prefab TooltipTemplate();
engine::Prefab GoldStarTooltipTemplate();
engine::Prefab PowerUpTooltipTemplate();

}  // namespace CollectionsMapLayout
