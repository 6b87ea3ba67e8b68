// Quad geometry: belt tiles, fill clipping, flips, rotation and radial fans.
#include "backend/render/QuadGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Vedevuz {
namespace {

DrawQuad Quad(ScreenRect destination, ScreenRect uv = {0.0f, 0.0f, 1.0f, 1.0f}) {
    DrawQuad quad;
    quad.Destination = destination;
    quad.SourceUV = uv;
    return quad;
}

// The area covered by the triangles (shoelace per triangle).
float CoveredArea(const QuadGeometry& geometry) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < geometry.Indices.size(); i += 3) {
        const auto& a = geometry.Vertices[static_cast<std::size_t>(geometry.Indices[i])];
        const auto& b = geometry.Vertices[static_cast<std::size_t>(geometry.Indices[i + 1])];
        const auto& c = geometry.Vertices[static_cast<std::size_t>(geometry.Indices[i + 2])];
        area += std::abs((b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y)) * 0.5f;
    }
    return area;
}

TEST(QuadGeometry, PlainQuadIsTwoTrianglesOverTheDestination) {
    QuadGeometry g;
    BuildQuadGeometry(Quad({10, 20, 100, 50}), g);
    ASSERT_EQ(g.Vertices.size(), 4u);
    ASSERT_EQ(g.Indices.size(), 6u);
    EXPECT_FLOAT_EQ(g.Vertices[0].X, 10.0f);
    EXPECT_FLOAT_EQ(g.Vertices[0].Y, 20.0f);
    EXPECT_FLOAT_EQ(g.Vertices[2].X, 110.0f);
    EXPECT_FLOAT_EQ(g.Vertices[2].Y, 70.0f);
    EXPECT_FLOAT_EQ(g.Vertices[2].U, 1.0f);
    EXPECT_FLOAT_EQ(g.Vertices[2].V, 1.0f);
    EXPECT_NEAR(CoveredArea(g), 5000.0f, 0.01f);
}

TEST(QuadGeometry, RepeatedUVsBecomeTilesInsideOneCopyOfTheTexture) {
    // A belt scrolled by 0.25 and repeated 3 times: cuts at u = 1, 2, 3 → four tiles.
    QuadGeometry g;
    BuildQuadGeometry(Quad({0, 0, 300, 10}, {0.25f, 0.0f, 3.0f, 1.0f}), g);
    ASSERT_EQ(g.Vertices.size(), 16u);
    std::vector<float> lefts;
    for (std::size_t tile = 0; tile < 4; ++tile) {
        const auto& left = g.Vertices[tile * 4];
        const auto& right = g.Vertices[tile * 4 + 1];
        EXPECT_GE(left.U, -1e-5f);
        EXPECT_LE(right.U, 1.0f + 1e-5f);
        EXPECT_LT(left.U, right.U);
        lefts.push_back(left.X);
    }
    std::sort(lefts.begin(), lefts.end());
    // Tile edges where u + 0.25 crosses whole numbers: x = 0, 75, 175, 275.
    EXPECT_NEAR(lefts[0], 0.0f, 1e-3f);
    EXPECT_NEAR(lefts[1], 75.0f, 1e-3f);
    EXPECT_NEAR(lefts[2], 175.0f, 1e-3f);
    EXPECT_NEAR(lefts[3], 275.0f, 1e-3f);
    EXPECT_NEAR(CoveredArea(g), 3000.0f, 0.05f);
    // The first tile starts a quarter into the texture; the middle ones show it whole.
    EXPECT_NEAR(g.Vertices[0].U, 0.25f, 1e-5f);
}

TEST(QuadGeometry, NegativeOffsetsTileTheSameWay) {
    QuadGeometry g;
    BuildQuadGeometry(Quad({0, 0, 200, 10}, {-0.5f, 0.0f, 2.0f, 1.0f}), g);
    ASSERT_EQ(g.Vertices.size(), 12u); // cuts at u = 0 and 1
    for (std::size_t i = 0; i < g.Vertices.size(); ++i) {
        EXPECT_GE(g.Vertices[i].U, -1e-5f) << i;
        EXPECT_LE(g.Vertices[i].U, 1.0f + 1e-5f) << i;
    }
}

TEST(QuadGeometry, OffsetsAHairFromATileEdgeStayInsideTheTexture) {
    // A belt that has scrolled 18 units in steps of 0.3 sits at -18.0000019, not -18: every
    // texture coordinate must still lie within 0..1, or the renderer drops the whole belt.
    for (const float offset : {-18.0000019f, 18.0000019f, -17.999998f, 3.0000002f}) {
        for (const bool vertical : {false, true}) {
            QuadGeometry g;
            const ScreenRect uv = vertical ? ScreenRect{0.0f, offset, 1.0f, 8.0f} : ScreenRect{offset, 0.0f, 7.7f, 1.0f};
            BuildQuadGeometry(Quad({0, 0, 82, 400}, uv), g);
            ASSERT_FALSE(g.Indices.empty());
            for (const GeometryVertex& v : g.Vertices) {
                EXPECT_GE(v.U, 0.0f) << offset;
                EXPECT_LE(v.U, 1.0f) << offset;
                EXPECT_GE(v.V, 0.0f) << offset;
                EXPECT_LE(v.V, 1.0f) << offset;
            }
            EXPECT_NEAR(CoveredArea(g), 82.0f * 400.0f, 1.0f) << offset;
        }
    }
}

TEST(QuadGeometry, LinearFillsClipTheCoveredShare) {
    struct Case {
        DrawQuad::Fill Method;
        bool FromEnd;
        float MinX, MaxX, MinY, MaxY;
    };
    const Case cases[] = {
        {DrawQuad::Fill::Horizontal, false, 0, 25, 0, 100},
        {DrawQuad::Fill::Horizontal, true, 75, 100, 0, 100},
        {DrawQuad::Fill::Vertical, false, 0, 100, 75, 100}, // from the bottom: screen y grows down
        {DrawQuad::Fill::Vertical, true, 0, 100, 0, 25},
    };
    for (const Case& c : cases) {
        DrawQuad quad = Quad({0, 0, 100, 100});
        quad.FillMethod = c.Method;
        quad.FillAmount = 0.25f;
        quad.FillFromEnd = c.FromEnd;
        QuadGeometry g;
        BuildQuadGeometry(quad, g);
        ASSERT_EQ(g.Vertices.size(), 4u);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const auto& v : g.Vertices) {
            minX = std::min(minX, v.X);
            maxX = std::max(maxX, v.X);
            minY = std::min(minY, v.Y);
            maxY = std::max(maxY, v.Y);
            // The visible part shows the matching part of the texture.
            EXPECT_NEAR(v.U, v.X / 100.0f, 1e-5f);
            EXPECT_NEAR(v.V, v.Y / 100.0f, 1e-5f);
        }
        EXPECT_NEAR(minX, c.MinX, 1e-4f);
        EXPECT_NEAR(maxX, c.MaxX, 1e-4f);
        EXPECT_NEAR(minY, c.MinY, 1e-4f);
        EXPECT_NEAR(maxY, c.MaxY, 1e-4f);
    }
}

TEST(QuadGeometry, EmptyFillsAndDegenerateQuadsDrawNothing) {
    const float amounts[] = {0.0f, -1.0f, std::nanf("")};
    for (float amount : amounts) {
        DrawQuad quad = Quad({0, 0, 10, 10});
        quad.FillMethod = DrawQuad::Fill::Radial360;
        quad.FillAmount = amount;
        QuadGeometry g;
        BuildQuadGeometry(quad, g);
        EXPECT_TRUE(g.Indices.empty()) << amount;
    }
    QuadGeometry g;
    BuildQuadGeometry(Quad({0, 0, 0, 10}), g);
    BuildQuadGeometry(Quad({0, 0, 10, -5}), g);
    BuildQuadGeometry(Quad({0, 0, INFINITY, 10}), g);
    EXPECT_TRUE(g.Indices.empty());
}

TEST(QuadGeometry, RadialFillCoversItsShareAndStartsAtTheOriginEdge) {
    const float amounts[] = {0.1f, 0.25f, 0.5f, 0.8f, 0.999f};
    for (float amount : amounts) {
        for (int origin = 0; origin < 4; ++origin) {
            DrawQuad quad = Quad({0, 0, 100, 100});
            quad.FillMethod = DrawQuad::Fill::Radial360;
            quad.FillAmount = amount;
            quad.FillOrigin = static_cast<std::uint8_t>(origin);
            QuadGeometry g;
            BuildQuadGeometry(quad, g);
            // A square's sector area is not linear in the angle, but the quarters are exact.
            if (amount == 0.25f || amount == 0.5f) EXPECT_NEAR(CoveredArea(g), 10000.0f * amount, 0.5f);
            else EXPECT_GT(CoveredArea(g), 0.0f);
            // The fan's first edge point is the middle of the origin edge: bottom, right, top, left.
            const float expectX[] = {50, 100, 50, 0};
            const float expectY[] = {100, 50, 0, 50};
            EXPECT_NEAR(g.Vertices[1].X, expectX[origin], 1e-3f) << origin;
            EXPECT_NEAR(g.Vertices[1].Y, expectY[origin], 1e-3f) << origin;
        }
    }
}

TEST(QuadGeometry, RadialFillTurnsClockwiseOrBackFromTheEnd) {
    // From the top (origin 2), a quarter clockwise covers the upper right quarter.
    for (bool fromEnd : {false, true}) {
        DrawQuad quad = Quad({0, 0, 100, 100});
        quad.FillMethod = DrawQuad::Fill::Radial360;
        quad.FillAmount = 0.25f;
        quad.FillOrigin = 2;
        quad.FillFromEnd = fromEnd;
        QuadGeometry g;
        BuildQuadGeometry(quad, g);
        for (const auto& v : g.Vertices) {
            if (fromEnd) EXPECT_LE(v.X, 50.0f + 1e-3f);
            else EXPECT_GE(v.X, 50.0f - 1e-3f);
            EXPECT_LE(v.Y, 50.0f + 1e-3f);
        }
    }
}

TEST(QuadGeometry, FlipsMirrorTheTextureAndRotationTurnsClockwiseAboutTheCentre) {
    DrawQuad flipped = Quad({0, 0, 100, 50});
    flipped.FlipX = true;
    QuadGeometry g;
    BuildQuadGeometry(flipped, g);
    // The left edge of the quad shows the right edge of the texture.
    for (const auto& v : g.Vertices) EXPECT_NEAR(v.U, 1.0f - v.X / 100.0f, 1e-5f);

    DrawQuad turned = Quad({0, 0, 100, 50});
    turned.RotationDegrees = 90.0f;
    QuadGeometry r;
    BuildQuadGeometry(turned, r);
    // The top left corner (texture 0,0) turns clockwise on screen about (50, 25): to (75, -25).
    EXPECT_NEAR(r.Vertices[0].X, 75.0f, 1e-3f);
    EXPECT_NEAR(r.Vertices[0].Y, -25.0f, 1e-3f);
    EXPECT_FLOAT_EQ(r.Vertices[0].U, 0.0f);
    EXPECT_NEAR(CoveredArea(r), 5000.0f, 0.05f);
}

TEST(QuadGeometry, FlippedBeltKeepsItsTilesInsideTheTexture) {
    DrawQuad quad = Quad({0, 0, 250, 10}, {0.5f, 0.0f, 2.5f, 1.0f});
    quad.FlipX = true;
    QuadGeometry g;
    BuildQuadGeometry(quad, g);
    EXPECT_NEAR(CoveredArea(g), 2500.0f, 0.05f);
    for (const auto& v : g.Vertices) {
        EXPECT_GE(v.U, -1e-5f);
        EXPECT_LE(v.U, 1.0f + 1e-5f);
    }
    // Mirrored: the right edge shows texture coordinate 0.5 (the start of the unflipped belt).
    float rightmostU = -1.0f;
    float rightmostX = -1.0f;
    for (const auto& v : g.Vertices)
        if (v.X > rightmostX - 1e-4f) {
            rightmostX = v.X;
            rightmostU = v.U;
        }
    EXPECT_NEAR(rightmostU, 0.5f, 1e-4f);
}

} // namespace
} // namespace Vedevuz
