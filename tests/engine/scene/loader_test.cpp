/*
 * Checks what the loader makes of scene text: templates, macros, calculations, actions and the
 * complaints about mistakes. The set-up registers a small component and writes one template into
 * the test's own assets. Tests then open scenes that use them and read back fields and names, or
 * load broken scenes and read the message.
 */
#include <gmock/gmock.h>

#include "engine/scene/loader.h"
#include "engine/scene/registry.h"
#include "engine/support/engine_test.h"

namespace holdover {
namespace {

class Sample : public Component {
public:
    int number = 0;
    std::vector<ObjectRef> others;
    Asset<Template> source;
    Action action;

    void add(int amount) { number += amount; }

    void describe(Fields& f) override {
        f("number", number);
        f("others", others);
        f("source", source);
        f("action", action);
        f.handler("add", this, &Sample::add);
    }
};

class Loader : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        registry::add<Sample>("Sample");
        // With the default of one floor, number is 10 and Floor1 stands at height 3. With
        // floors="3" it is 30, and Floor1 to Floor3 stand at 3, 6 and 9, as i starts from 1.
        // Floors comes after the Sample that refers to it, so references cannot depend on document
        // order.
        write_asset("templates/tower.xml", R"(<template>
            <param floors="1"/>
            <object name="Tower" layer="3">
              <Sample number="{floors * 10}" others="Floors/*"/>
              <object name="Floors">
                <repeat count="{floors}" from="1"><object name="Floor{i}" position="0 {i * 3} 0"/></repeat>
              </object>
            </object></template>)");
    }
};

TEST_F(Loader, TemplatesTakeArgumentsAndOverrides) {
    open(R"(<use template="tower" name="Tall" floors="3"><at path="Floor2" active="false"/></use>
            <object name="Row"><use template="tower" position="1 0 0" repeat="2" step="5 0 0"><Sample number="4"/></use></object>)");
    const Sample& tall = *named("Tall").get<Sample>();
    EXPECT_EQ(tall.number, 30);
    ASSERT_EQ(tall.others.size(), 3u);
    // Index 1 is Floor2, which the use switches off by its path; the pattern still matches
    // inactive objects.
    EXPECT_FALSE(tall.others[1]->is_active());
    // Only the template's root sets a layer, so the floor has inherited it.
    EXPECT_EQ(tall.others[2]->layer, 3);

    const Sample& second = *named("Row").children().at(1)->get<Sample>();
    // The use's own number wins over the template's 10. The second copy stands at 1 + 5 = 6 along
    // x, and its Floor1 adds the height of 3.
    EXPECT_EQ(second.number, 4);
    EXPECT_TRUE(is_near(second.others.at(0)->position(), {6, 3, 0}));
}

TEST_F(Loader, ASecondComponentOfOneTypeInAUseIsAdded) {
    open(R"(<use template="tower" name="Twice"><Sample number="4"/><Sample number="5"/></use>)");
    const auto samples = named("Twice").get_all_below<Sample>();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0]->number, 4);
    // The first Sample changes the one from the template, which therefore keeps its others; the
    // second has none left to change and is added.
    EXPECT_FALSE(samples[0]->others.empty());
    EXPECT_EQ(samples[1]->number, 5);
}

TEST_F(Loader, MacrosAndCalculations) {
    write_asset("kit.xml", R"(<kit><let gap="2"/>
        <define name="pair"><param side="left"/><object name="{side}{gap}"><slot/></object></define></kit>)");
    open(R"x(<import file="kit"/>
            <object name="Top">
              <call macro="pair"><object name="Inside"/></call>
              <call macro="pair" side="right"/>
              <each word="a; b" n="1; 2">
                <if test="{n > 1 and word != 'a'}"><object name="{word}{-n * (1 + 2) % 4}"/></if>
                <else><object name="{item('x; y', i + 1)}{sin(180)}{i == 0 ? '!' : '?'}"/></else>
              </each>
            </object>)x");
    std::string names;
    named("Top").walk([&](Object& object) { names += object.name + " "; });
    // A parent is visited before its children. In the first round n is 1, so the else runs: item 1
    // of 'x; y' is y, sin takes degrees and gives 0, and i is 0, hence y0!. In the second, -2 * 3
    // % 4 is -6 % 4, which keeps the sign and gives b-2.
    EXPECT_EQ(names, "Top left2 Inside right2 y0! b-2 ");
}

TEST_F(Loader, ActionsFindTheNearestComponentAndOutliveIt) {
    open(R"x(<object name="Far"><Sample/></object>
            <object name="Near"><Sample action="Sample.add(2); Far:Sample.add(5)"/></object>)x");
    Sample& near = *named("Near").get<Sample>();
    near.action();
    EXPECT_EQ(named("Far").get<Sample>()->number, 5);
    named("Far").destroy();
    run_frames();
    // Far is gone, so only the first half of the action still has a target: near goes from 2 to 4.
    // The lost target must not raise a fault either, since TearDown expects none.
    near.action();
    EXPECT_EQ(near.number, 4);
}

TEST_F(Loader, MistakesNameTheirFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"<Nonsense/>", "no component <Nonsense>"},
        {"<Sample colour='1'/>", "no field 'colour'"},
        {"<Sample number='many'/>", "whole number"},
        {"<Sample others='Nobody'/>", "no such object"},
        {"<Sample source='missing'/>", "no asset templates/missing.xml"},
        {"<Sample action='Sample.subtract'/>", "no handler subtract"},
        {"<use template='tower' storeys='2'/>", "no parameter 'storeys'"},
        {"<object name='{height}'/>", "unknown variable 'height'"},
        {"<object layer='Attic'/>", "no such layer"},
        {"<define name='m'><call macro='m'/></define><call macro='m'/>", "nest too deeply"},
        {"<object name=unquoted/>", "attribute"},
    };
    int count = 0;
    for (const auto& [mistake, complaint] : cases) {
        const std::string name = "Broken" + std::to_string(++count);
        write_asset("scenes/" + name + ".xml", "<scene>\n<object>\n" + mistake + "\n</object></scene>");
        EXPECT_THAT([&] { loader::build(loader::read("scenes", {name})); },
                    testing::ThrowsMessage<Fault>(
                        testing::AllOf(testing::HasSubstr(name + ".xml:3:"), testing::HasSubstr(complaint))));
    }
}

}  // namespace
}  // namespace holdover
