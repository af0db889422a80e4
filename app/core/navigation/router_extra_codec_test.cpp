#include "app/core/navigation/router_extra_codec.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::Json;

TEST(RouterExtraCodecTest, KeepsTheNewest256Extras) {
  RouterExtraCodec codec;
  std::vector<Json> refs;
  for (int i = 0; i < 257; ++i) refs.push_back(*codec.encode(std::any(i)));
  EXPECT_FALSE(codec.decode(refs[0]).has_value());
  for (int i = 1; i < 257; ++i) {
    const std::any back = codec.decode(refs[i]);
    ASSERT_TRUE(back.has_value()) << i;
    EXPECT_EQ(std::any_cast<int>(back), i);
  }
  EXPECT_EQ(codec.decode(refs[5]).has_value(), true) << "decoding removes nothing";
  EXPECT_EQ(std::any_cast<int>(codec.decode(refs[5])), 5);
}

TEST(RouterExtraCodecTest, DecodesOnlyNumericReferences) {
  RouterExtraCodec codec;
  std::optional<Json> ref;
  for (int i = 0; i < 4; ++i) ref = codec.encode(std::any(u"extra %1"_s.arg(i)));
  EXPECT_EQ(*ref, Json::parse(R"({"__halvorenExtraRef":3})"));
  EXPECT_EQ(std::any_cast<QString>(codec.decode(Json::parse(R"({"__halvorenExtraRef":3.0})"))), u"extra 3"_s);
  EXPECT_EQ(std::any_cast<QString>(codec.decode(Json::parse(R"({"__halvorenExtraRef":3.7})"))), u"extra 3"_s);
  for (const char* bad : {R"({"__halvorenExtraRef":"3"})", R"([3])", R"("3")", R"({"other":3})",
                          R"({"__halvorenExtraRef":99})", R"({"__halvorenExtraRef":1e300})", "null"}) {
    EXPECT_FALSE(codec.decode(Json::parse(bad)).has_value()) << bad;
  }
}

TEST(RouterExtraCodecTest, NoExtraUsesNoNumber) {
  RouterExtraCodec codec;
  EXPECT_EQ(codec.encode(std::any()), std::nullopt);
  EXPECT_EQ(*codec.encode(std::any(1)), Json::parse(R"({"__halvorenExtraRef":0})"));
  EXPECT_EQ(*codec.encode(std::any(1)), Json::parse(R"({"__halvorenExtraRef":1})"))
      << "same object, new number";
}

}  // namespace
}  // namespace halvoren
