/*
 * Fits a gamma density to a given mean and variance and checks the result three ways: against the
 * closed formulas, by integrating the density back to its moments, and by its value at single
 * points. Building a density also logs a line of type Error, so each test holds a log capture
 * before it constructs one.
 */
#include "game/hypercasual/Statistics/GammaFunction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EngineLogCapture.h"
#include "game/hypercasual/Statistics/Statistics.h"

using Vornik::Statistics::GammaFunction;
using Vornik::Statistics::Statistics;

TEST(GammaFunction, FitsShapeAndScaleToTheMoments)
{
    EngineLogCapture log;
    struct Case {
        double average;
        double variance;
        double k;
        double theta;
    };
    // The fit is k = average^2 / variance and theta = variance / average, so mean 6 and variance
    // 12 give k = 36 / 12 = 3 and theta = 12 / 6 = 2.
    for (const Case& c : {Case{6.0, 12.0, 3.0, 2.0}, Case{1.0, 2.0, 0.5, 2.0}, Case{10.0, 4.0, 25.0, 0.4}}) {
        const GammaFunction density(c.average, c.variance, 64, 1e-8, 4, 20);
        EXPECT_DOUBLE_EQ(c.k, density.k);
        EXPECT_DOUBLE_EQ(c.theta, density.theta);
        const double normalization = 1.0 / (std::tgamma(c.k) * std::pow(c.theta, c.k));
        EXPECT_NEAR(normalization, density.normalization, 1e-4 * normalization) << c.average;
        EXPECT_EQ(c.average, density.NonZeroHintX());
        EXPECT_TRUE(density.DomainPositive());
        double average = 0.0;
        const double variance = Statistics::CalcDistributionVariance(average, density, 64, 1e-8, 4, 20);
        EXPECT_NEAR(c.average, average, 1e-3 * c.average) << c.average;
        EXPECT_NEAR(c.variance, variance, 1e-3 * c.variance) << c.average;
    }
    ASSERT_EQ(3u, log.TextsOfType(engine::LogType::Error).size());
    EXPECT_EQ(0u, log.TextsOfType(engine::LogType::Error)[0].rfind("k=3 theta=2 normalization=0.062", 0))
        << log.TextsOfType(engine::LogType::Error)[0];
}

TEST(GammaFunction, DensityAtKnownPoints)
{
    EngineLogCapture log;
    GammaFunction density(6.0, 12.0, 64, 1e-8, 4, 20);
    // Replaces the integrated factor by the exact 1 / (2! * 2^3) = 1/16, so that the values can be
    // compared closely. At x = 4 the power x^2 = 16 cancels it and leaves e^-2.
    density.normalization = 1.0 / 16.0;
    EXPECT_DOUBLE_EQ(std::exp(-2.0), density.Evaluate(4.0));
    EXPECT_DOUBLE_EQ(std::exp(-0.5) / 16.0, density.Evaluate(1.0));
}
