// A settings.ini for the overlay's tests.
#pragma once

// Inputs A (0..100), B, C; input 3 ends the list; one 200 x 100 panel at (10, 20) with
// four grid intervals, label columns of 5 x 8 pixels at x offset 2, drawing inputs 0 and 2.
inline constexpr char kOverlaySettings[] =
    "[Text Parameters]\nTextPosX=2\nTextWidth=8\nTextHeight=14\nTextSpacing=5\n"
    "[Input0]\nName=A\nMinVal=0\nMaxVal=100\ngraph_r=255\ngraph_g=0\ngraph_b=0\n"
    "[Input1]\nName=B\nMaxVal=200\ninitial_value=85.5\n"
    "[Input2]\nName=C\nMinVal=10\nMaxVal=20\ninitial_value=14.7\npen_style=2\n"
    "[Input3]\nName=D\nMaxVal=0\ninitial_value=7\n"
    "[Graph0]\nGraphWidth=200\nGraphHeight=100\nGraphPosX=10\nGraphPosY=20\n"
    "GraphLineSpacing=4\nGraphBackgroundR=1\nGraphBackgroundG=2\nGraphBackgroundB=3\n"
    "GraphForegroundR=200\nGraphInput0=1\nGraphInput2=1\n";
