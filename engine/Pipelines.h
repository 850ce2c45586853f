// Builds the renderer's pipelines ahead of the first frame.
#pragma once

// Draws one clear texel with each state the menu's first frame draws with:
// the video (filtered linearly, not blended) and the pictures (blended,
// filtered as g_display says), in the vertex layout of every quad. A
// software renderer compiles a pipeline the first time it is used; called
// while another thread reads the data, that time is no longer spent on the
// first frame. The pixel written lies under the first frame's clear.
void WarmUpPipelines();
