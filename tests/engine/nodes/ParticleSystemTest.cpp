/*
 * Runs particle emitters from small property lists written into the test's temporary folder, and
 * checks their particle counts, positions, drawn pixels and end of life. A test takes the steady
 * definition, overrides a few entries, and has emitterFrom write it, load it and add the emitter
 * to the scene; ticks then moves time on by sixtieths of a second. Because the steady emitter has
 * no randomness, the expected numbers can be worked out by hand. Loaded lists are remembered by
 * file name, so a test that changes a definition needs a new name or a call to forgetLoadedPlists.
 */
#include "engine/nodes/ParticleSystem.h"

#include <cstdlib>
#include <filesystem>

#include "tests/engine/nodes/NodeScene.h"
#include "tests/support/MemoryCap.h"

namespace engine {
namespace {

// std::to_string writes six decimals, so real(0.5f) gives <real>0.500000</real>.
std::string real(float v) { return "<real>" + std::to_string(v) + "</real>"; }
std::string integer(int v) { return "<integer>" + std::to_string(v) + "</integer>"; }

// Adds a plain white 8 by 8 texture to the scene fixture. With it a particle's drawn colour is its
// own colour, so pixels can be checked against the definition.
class ParticleSystemTest : public NodeScene {
protected:
    void SetUp() override {
        NodeScene::SetUp();
        writeImage("spark.png", filledImage(8, 8, {255, 255, 255, 255}));
    }

    // A steady emitter: one particle a tick, no randomness, still particles of 10 units.
    std::map<std::string, std::string> steady() {
        // A rate of 60 at 60 ticks a second is one birth a tick, and a duration of -1 keeps the
        // emitter going. The map is returned by value, so a test may change its copy.
        return {{"texture", "<string>spark.png</string>"},
                {"maxParticles", integer(100)},
                {"duration", real(-1)},
                {"emissionRate", real(60)},
                {"lifespan", real(1)},
                {"speed", real(0)},
                {"startSize", real(10)},
                {"endSize", real(10)},
                {"startColor", "<array><real>1</real><real>1</real><real>1</real><real>1</real></array>"},
                {"endColor", "<array><real>1</real><real>1</real><real>1</real><real>1</real></array>"}};
    }

    // The scene and the returned pointer both hold the emitter, so a test can still question it
    // after it has left the scene.
    Ptr<ParticleSystem> emitterFrom(std::map<std::string, std::string> entries, const std::string& name) {
        writePlist(name, entries);
        Ptr<ParticleSystem> emitter = ParticleSystem::create(name);
        scene->addChild(emitter.get());
        return emitter;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsMaximum) {
    auto entries = steady();
    Ptr<ParticleSystem> steadyEmitter = emitterFrom(entries, "steady.plist");
    // 600 a second is ten a tick, so the cap of 25 is reached on the third tick and holds from
    // then on.
    entries["emissionRate"] = real(600);
    entries["maxParticles"] = integer(25);
    Ptr<ParticleSystem> capped = emitterFrom(entries, "capped.plist");

    EXPECT_STREQ(steadyEmitter->kind(), "particle");
    ticks(1);
    EXPECT_EQ(steadyEmitter->particleCount(), 1u);
    ticks(29);
    EXPECT_EQ(steadyEmitter->particleCount(), 30u);
    EXPECT_EQ(capped->particleCount(), 25u);
    // Lifespan one second: from then on each tick one dies and one is born.
    ticks(60);
    // 90 ticks have passed, but only the births of the last 60 are still alive: rate 60 times
    // lifespan 1.
    EXPECT_EQ(steadyEmitter->particleCount(), 60u);
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheirAngleAndFallWithGravity) {
    struct Case {
        float angle, gravityY;
        Vec2 after;  // one second after birth
    } cases[] = {
        {0, 0, {60, 0}},
        {90, 0, {0, 60}},
        {180, 0, {-60, 0}},
        {0, -120, {60, -60}},  // v t + g t^2 / 2, stepped per tick
    };
    for (const Case& c : cases) {
        auto entries = steady();
        // With room for one particle, particles()[0] is the first one born, and a lifespan of 5
        // seconds keeps it alive past the moment it is measured.
        entries["maxParticles"] = integer(1);
        entries["lifespan"] = real(5);
        entries["speed"] = real(60);
        entries["angle"] = real(c.angle);
        entries["gravityY"] = real(c.gravityY);
        // Angle and gravity both go into the name, as in fly0_-120.plist, so that no case is given
        // the remembered list of another.
        const std::string name = "fly" + std::to_string(int(c.angle)) + "_" + std::to_string(int(c.gravityY)) + ".plist";
        Ptr<ParticleSystem> emitter = emitterFrom(entries, name);
        // The first tick gives birth and the other 60 make one second of flight.
        ticks(61);
        ASSERT_EQ(emitter->particleCount(), 1u);
        const Vec2 p = emitter->particles()[0].position;
        EXPECT_NEAR(p.x, c.after.x, 1.5f) << name;
        // Stepping makes the fall differ a little from the formula's 60: adding gravity before
        // each move gives 61, after it 59. The tolerance of 1.5 accepts either order.
        EXPECT_NEAR(p.y, c.after.y, 1.5f) << name;
        emitter->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveWithTheirEmitter) {
    Ptr<ParticleSystem> emitter = emitterFrom(steady(), "follow.plist");
    emitter->setPosition(100, 100);
    ticks(1);
    Image shot = drawFrame();
    EXPECT_EQ(pixelAt(shot, 100, 100), (Color4B{255, 255, 255, 255}));

    // No tick runs between the move and the second frame, so the particle already born has to be
    // drawn relative to the emitter's present position.
    emitter->setPosition(300, 700);
    shot = drawFrame();
    EXPECT_EQ(pixelAt(shot, 100, 100), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(shot, 300, 700), (Color4B{255, 255, 255, 255}));
}

TEST_F(ParticleSystemTest, AdditiveParticlesAddUp) {
    auto entries = steady();
    entries["startColor"] = entries["endColor"] =
        "<array><real>0.2</real><real>0</real><real>0</real><real>1</real></array>";
    entries["additive"] = "<true/>";
    Ptr<ParticleSystem> emitter = emitterFrom(entries, "glow.plist");
    emitter->setPosition(200, 200);
    ticks(3);  // three particles on the same spot
    // Each particle adds 0.2 of 255, which is 51, to the black frame, and three make 153. Ordinary
    // blending of opaque particles would leave 51.
    EXPECT_NEAR(pixelAt(drawFrame(), 200, 200).r, 153, 2);
}

TEST_F(ParticleSystemTest, RemovesItselfOnceEmissionEndsAndTheLastParticleDies) {
    auto entries = steady();
    // Half a second is 30 ticks of emission, and each particle then lives a quarter of a second,
    // or 15 ticks.
    entries["duration"] = real(0.5f);
    entries["lifespan"] = real(0.25f);
    Ptr<ParticleSystem> emitter = emitterFrom(entries, "burst.plist");
    emitter->setAutoRemoveOnFinish(true);

    ticks(30);
    EXPECT_FALSE(emitter->isActive());
    // Emission has just stopped but the youngest particles still live, so the emitter must stay in
    // the scene for now.
    EXPECT_GT(emitter->particleCount(), 0u);
    EXPECT_EQ(emitter->parent(), scene.get());
    // 15 ticks outlast the youngest particle, and one more leaves room for the removal.
    ticks(16);
    EXPECT_EQ(emitter->particleCount(), 0u);
    EXPECT_EQ(emitter->parent(), nullptr);
    EXPECT_TRUE(scene->children().empty());
}

// create gives a usable object even when the file is absent or cut off. It counts as finished from
// the start, can be drawn, and leaves the scene on its first tick if asked to.
TEST_F(ParticleSystemTest, AMissingOrBrokenDefinitionGivesAFinishedEmitter) {
    writeFile("broken.plist", "<plist><dict><key>maxParticles</key>");
    for (const std::string name : {"particle-test-missing.plist", "broken.plist"}) {
        Ptr<ParticleSystem> emitter = ParticleSystem::create(name);
        EXPECT_TRUE(emitter->isFinished()) << name;
        emitter->setAutoRemoveOnFinish(true);
        scene->addChild(emitter.get());
        drawFrame();
        ticks(1);
        EXPECT_EQ(emitter->parent(), nullptr) << name;
    }
}

// Each row writes one key and names the field it ends up in. Values outside the range are held at
// the nearest bound: sizes stop at 0 below and 512 above, while variances keep their sign, so
// -1e30 becomes -512. The last row, a speed of 240, shows that a value inside the range passes
// unchanged.
TEST_F(ParticleSystemTest, HoldsEveryNumberWithinItsBound) {
    struct Case {
        const char* key;
        const char* written;
        float read;
        float (*field)(const ParticleDefinition&);
    } cases[] = {
        {"startSize", "1e9", 512, [](const ParticleDefinition& d) { return d.startSize; }},
        {"endSize", "-4", 0, [](const ParticleDefinition& d) { return d.endSize; }},
        {"startSizeVariance", "-1e30", -512, [](const ParticleDefinition& d) { return d.startSizeVariance; }},
        {"endSizeVariance", "1e30", 512, [](const ParticleDefinition& d) { return d.endSizeVariance; }},
        {"speed", "1e30", 5000, [](const ParticleDefinition& d) { return d.speed; }},
        {"speedVariance", "-1e30", -5000, [](const ParticleDefinition& d) { return d.speedVariance; }},
        {"startSpin", "1e30", 3600, [](const ParticleDefinition& d) { return d.startSpin; }},
        {"endSpinVariance", "-1e30", -3600, [](const ParticleDefinition& d) { return d.endSpinVariance; }},
        {"gravityY", "-1e30", -10000, [](const ParticleDefinition& d) { return d.gravity.y; }},
        {"sourceVarianceX", "1e30", 2000, [](const ParticleDefinition& d) { return d.sourceVariance.x; }},
        {"lifespan", "1e9", 60, [](const ParticleDefinition& d) { return d.lifespan; }},
        {"emissionRate", "1e9", 10000, [](const ParticleDefinition& d) { return d.emissionRate; }},
        {"speed", "240", 240, [](const ParticleDefinition& d) { return d.speed; }},
    };
    for (const Case& c : cases) {
        writePlist("bounds.plist", {{c.key, "<real>" + std::string(c.written) + "</real>"}});
        // The rows share one file name, so without this the second row would be given the list of
        // the first.
        forgetLoadedPlists();
        const std::optional<ParticleDefinition> read = ParticleDefinition::load("bounds.plist");
        ASSERT_TRUE(read) << c.key;
        // Exact comparison works here because these bounds are whole numbers that a float holds
        // without rounding.
        EXPECT_EQ(c.field(*read), c.read) << c.key << " " << c.written;
    }
}

// Sizes and speeds that once reached the rasteriser unbounded and crashed it inside SDL after
// it had allocated many gigabytes; run capped, the definition plays and draws within memory.
TEST_F(ParticleSystemTest, AHugeDefinitionRunsAndDrawsWithinMemory) {
    // Content is read from the temporary folder, so both the definition and its texture have to be
    // copied there before the emitter is made.
    std::filesystem::copy_file(STACCATO_FUZZ_CORPUS "/particle/huge-particles.plist", folder / "huge.plist");
    std::filesystem::copy_file(STACCATO_RESOURCES_DIR "/particle_star.png", folder / "particle_star.png");
    capInFreshProcess();
    // The block runs in a child process, so the memory cap and the exit stay out of the other
    // tests. An allocation beyond the cap or a crash ends the child with something other than code
    // 0.
    EXPECT_EXIT(
        {
            capMemory();
            Ptr<ParticleSystem> emitter = ParticleSystem::create("huge.plist");
            emitter->setScale(1.6f);
            emitter->setPosition(320, 608);
            scene->addChild(emitter.get());
            bool drew = true;
            for (int i = 0; i < 6; ++i) {
                ticks(10);
                // drawFrame gives an empty image when the frame can't be read, so the width tells
                // a real frame from a failed one.
                drew = drew && drawFrame().width() == 640;
            }
            std::exit(drew && emitter->particleCount() > 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ParticleSystemTest, LeavesTheGamesRandomSequenceAlone) {
    auto entries = steady();
    // Without some variance the emitter would have no need of random numbers and the test would
    // prove nothing.
    for (const char* key : {"angleVariance", "speedVariance", "lifespanVariance", "startSizeVariance"})
        entries[key] = real(10);
    Ptr<ParticleSystem> emitter = emitterFrom(entries, "random.plist");
    srand48(42);
    const long expected = lrand48();
    // Seeding again with 42 rewinds the sequence. If the ticks or the drawing took even one number
    // from it, the next lrand48 would no longer equal the first.
    srand48(42);
    ticks(30);
    drawFrame();
    EXPECT_EQ(lrand48(), expected);
}

}  // namespace
}  // namespace engine
