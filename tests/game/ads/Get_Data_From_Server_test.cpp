// The house-ads data over real HTTP: which picture and link land in which slot, short lists,
// the icon games and their routine, the country lookup, and a server that is not there.
#include "game/ads/Get_Data_From_Server.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/ads/country_answer.h"
#include "game/state/pref_keys.h"
#include "tests/game/ads/house_ads_server_fixture.h"

namespace ih {
namespace {

using test::HouseAdsServerTest;

// The fixture base runs a local HTTP server and a fresh engine per test, so the tests drive real
// requests and advance frames until a result shows. Slots count from 1 throughout, while the
// entries of a served list count from 0.
class GetDataFromServerTest : public HouseAdsServerTest {
 protected:
  // Counts requests rather than pictures received, so a refused or broken picture counts as well.
  // The /inst/ prefix keeps the icon games' .jpg files out of the number.
  int picture_requests() {
    const auto paths = server().requested();
    return static_cast<int>(std::count_if(paths.begin(), paths.end(), [](const std::string& p) {
      return p.rfind("/inst/", 0) == 0 && p.find(".jpg") != std::string::npos;
    }));
  }
};

// With picture 8 first, slot 1 takes entry 7, and slots 2 to 4 take entries 0, 1 and 2, which
// carry the links of pictures 1, 2 and 3.
TEST_F(GetDataFromServerTest, SlotsFollowTheFirstPictureAndWrapAfterTheLast) {
  write_interstitials();
  start();
  Get_Data_From_Server& data = create_data(8);
  // Waits for both the first picture and the filled links, because neither one shows that the
  // other has arrived.
  ASSERT_TRUE(run_until([&] { return Get_Data_From_Server::inst_counter == 1 && data.dummy_inst_var == 4; }));
  EXPECT_EQ(Get_Data_From_Server::inst_random_no, 8);
  EXPECT_TRUE(same_picture(data.Inst_images[1], expected_picture(8)));
  // Entry 7 of the list belongs to picture 8; the following slots wrap to entry 0.
  EXPECT_EQ(data.inst_links[1], link_of(8));
  EXPECT_EQ(data.inst_links[2], link_of(1));
  EXPECT_EQ(data.inst_links[3], link_of(2));
  EXPECT_EQ(data.inst_links[4], link_of(3));
  // All four links are in place at once, but only the first picture is fetched up front; the
  // others wait for check_more_inst_images.
  EXPECT_FALSE(data.Inst_images[2]);

  // Each shown interstitial asks for the next picture: slot 2 holds picture 1, and so on.
  for (int shown = 1; shown <= 3; ++shown) {
    // Each request is waited out before the next, so the counter moves 2, 3, 4 and every picture
    // can be tied to its own call.
    data.check_more_inst_images();
    ASSERT_TRUE(run_until([&] { return Get_Data_From_Server::inst_counter == shown + 1; }));
  }
  EXPECT_TRUE(same_picture(data.Inst_images[2], expected_picture(1)));
  EXPECT_TRUE(same_picture(data.Inst_images[3], expected_picture(2)));
  EXPECT_TRUE(same_picture(data.Inst_images[4], expected_picture(3)));
  EXPECT_EQ(data.get_inst_link(2), link_of(1));
  // Slot 5 is past the four that are filled and slot 0 comes before the first; both give an empty
  // result instead of failing.
  EXPECT_EQ(data.get_inst_link(5), "");
  EXPECT_FALSE(data.get_inst_image(0));

  // Four are held: later shows fetch nothing more.
  EXPECT_EQ(picture_requests(), 4);
  data.check_more_inst_images();
  // A request that must not happen cannot be waited for, so a fixed number of frames gives a stray
  // one time to reach the server.
  run_frames(30);
  EXPECT_EQ(picture_requests(), 4);
  EXPECT_EQ(Get_Data_From_Server::inst_counter, 4);
}

// Five entries with picture 3 first leave entries 2, 3 and 4 for slots 1 to 3. A list that ends
// early is not wrapped to fill slot 4; wrapping happens only after the full list's last entry.
TEST_F(GetDataFromServerTest, AShorterListFillsFewerSlots) {
  write_interstitials(5);
  start();
  Get_Data_From_Server& data = create_data(3);
  ASSERT_TRUE(run_until([&] { return Get_Data_From_Server::inst_counter == 1; }));
  // The wait above ends with the first picture, so these frames let the list's links settle before
  // they are checked.
  run_frames(20);
  // Entries 2, 3 and 4 are there; entry 5 is not, so slot 4 stays empty.
  EXPECT_EQ(data.dummy_inst_var, 3);
  EXPECT_EQ(data.inst_links[1], link_of(3));
  EXPECT_EQ(data.inst_links[3], link_of(5));
  EXPECT_EQ(data.inst_links[4], "");
  // The new-game links take every entry, split at commas only, from slot 1.
  EXPECT_EQ(data.top_new_games_links[1], link_of(1));
  EXPECT_EQ(data.top_new_games_links[5], link_of(5));
  EXPECT_EQ(data.top_new_games_links[6], "");
}

// The counter must move on even when a picture cannot be decoded. If it stayed at 1, picture 3
// would land in slot 2, next to the link of picture 2, and a tap would open the wrong game.
TEST_F(GetDataFromServerTest, AFailedPictureKeepsItsPlaceSoLaterPicturesKeepTheirLinks) {
  write_interstitials();
  // Written after write_interstitials, so that it replaces the good picture 2.
  write("inst/2.jpg", "this is not a picture");
  start();
  Get_Data_From_Server& data = create_data(1);
  ASSERT_TRUE(run_until([&] { return Get_Data_From_Server::inst_counter == 1 && data.dummy_inst_var == 4; }));
  data.check_more_inst_images();  // picture 2: garbage
  ASSERT_TRUE(run_until([&] { return Get_Data_From_Server::inst_counter == 2; }));
  data.check_more_inst_images();  // picture 3
  ASSERT_TRUE(run_until([&] { return Get_Data_From_Server::inst_counter == 3; }));
  EXPECT_FALSE(data.get_inst_image(2));
  EXPECT_TRUE(same_picture(data.get_inst_image(3), expected_picture(3)));
  EXPECT_EQ(data.get_inst_link(3), link_of(3));
}

// NativeGamesDownloaded is the next slot to fill, not the number of games held: it starts at 1 and
// reads 3 once two games are in. A file without entries leaves it where it is, which is what lets
// a later call resume at the same slot.
TEST_F(GetDataFromServerTest, IconGamesStopAtAFileWithoutEntriesAndResumeThere) {
  write_interstitials();
  // The line feed after the first comma and the one at the end make empty pieces, which must not
  // use up slots: the fourth id still lands in slot 4. An id is cut at its second dash, so
  // "studio-one-icons" gives "studio-one" and "icons", and its files are icons/studio-one.html and
  // icons/studio-one.jpg.
  write("com.ironhollow.front/links.html", "studio-one-icons,\nstudio-two-icons,studio-three-icons,studio-four-icons\n");
  write("icons/studio-one.html", "market://details?id=com.studio.one,Game One\n");
  copy_picture("icons/studio-one.jpg", picture_file(6));
  write("icons/studio-two.html", "market://details?id=com.studio.two\n");  // no name
  copy_picture("icons/studio-two.jpg", picture_file(7));
  write("icons/studio-three.html", ",\n");  // no entries
  copy_picture("icons/studio-three.jpg", picture_file(8));
  start();
  Get_Data_From_Server& data = create_data(1);
  ASSERT_TRUE(run_until([&] { return data.NativeGamesDownloaded == 3; }));
  EXPECT_EQ(data.native_game_id[4], "studio-four-icons");
  EXPECT_EQ(data.native_game_id_part1[1], "studio-one");
  EXPECT_EQ(data.native_game_id_part2[1], "icons");
  EXPECT_EQ(data.native_links[1], "market://details?id=com.studio.one");
  EXPECT_EQ(data.native_names[1], "Game One");
  EXPECT_EQ(data.native_names[2], Get_Data_From_Server::k_default_game_name);
  EXPECT_TRUE(same_picture(data.native_images[2], expected_picture(7)));
  EXPECT_EQ(Get_Data_From_Server::native_counter, 2);

  // Slot 3's file has no entry: the call ends there and nothing moves.
  data.start_routine(data.CallToDownloadNativeLinksAndNativeImages(1));
  // Nothing is expected to change, so there is no condition to wait for; the frames only give the
  // routine time to do something wrong.
  run_frames(90);
  EXPECT_EQ(data.NativeGamesDownloaded, 3);
  EXPECT_EQ(data.native_links[3], "");

  // Once the file is mended the next call starts again at slot 3.
  write("icons/studio-three.html", "market://details?id=com.studio.three,Game Three");
  // The argument is 1, as in the call before, yet slot 3 is filled: the starting place comes from
  // NativeGamesDownloaded and not from the argument.
  data.start_routine(data.CallToDownloadNativeLinksAndNativeImages(1));
  ASSERT_TRUE(run_until([&] { return data.NativeGamesDownloaded == 4; }));
  EXPECT_EQ(data.native_names[3], "Game Three");
  EXPECT_TRUE(same_picture(data.native_images[3], expected_picture(8)));
  EXPECT_FALSE(data.native_images[4]);
}

// The second part of an id names the folder and the first part the file, so "a-b-.." would ask for
// /../a-b.html if its pieces were sent as they stand.
TEST_F(GetDataFromServerTest, AnIconGameIdCannotLeaveTheServerFolder) {
  write_interstitials();
  write("com.ironhollow.front/links.html", "a-b-..,x?y-z#w-q r\n");  // parts: a-b and .., x?y-z#w and "q r"
  start();
  Get_Data_From_Server& data = create_data(1);
  // Neither icon game has a file here, so no slot changes that could be waited on; the requests
  // seen by the server are counted instead.
  ASSERT_TRUE(run_until([&] {
    const auto paths = server().requested();
    return std::count_if(paths.begin(), paths.end(), [](const std::string& p) { return p.find(".html") != std::string::npos; }) >= 4;
  }));
  run_frames(80);
  // The ids' pieces are sent encoded: "..", "?", "#" and " " stay inside one path piece.
  EXPECT_EQ(data.native_game_id_part2[1], "..");
  const auto targets = server().requested();
  EXPECT_NE(std::find(targets.begin(), targets.end(), "/%2E%2E/a-b.html"), targets.end());
  EXPECT_NE(std::find(targets.begin(), targets.end(), "/q%20r/x%3Fy-z%23w.html"), targets.end());
  for (const std::string& t : targets) {
    // A raw "?" would start a query and cut the path short, and a raw "/../" would climb out of
    // the folder. The check covers every request made, not just those of the icon games.
    EXPECT_EQ(t.find('?'), std::string::npos) << t;
    EXPECT_EQ(t.find("/../"), std::string::npos) << t;
  }
  EXPECT_FALSE(data.native_images[1]);
}

// The name is stored, not the code "NO" that comes before it.
TEST_F(GetDataFromServerTest, StoresTheCountryNameOfTheLookup) {
  write_interstitials();
  write("country.json", R"({"countryCode": "NO", "country": "Norway", "region": "Oslo"})");
  start();
  create_data(1);
  ASSERT_TRUE(run_until([&] { return Prefs::has_key(keys::which_country.name); }));
  EXPECT_EQ(Prefs::get(keys::which_country), "Norway");
}

// The answer holds the right two strings but no object around them, so it is refused. Unlike an
// unreachable server, a bad answer does not store the fall-back country either.
TEST_F(GetDataFromServerTest, AnAnswerThatIsNoCountryStoresNothing) {
  write_interstitials();
  write("country.json", "\"NO\",\"Norway\"");
  start();
  create_data(1);
  ASSERT_TRUE(run_until([&] { return server().requested().size() >= 3; }));
  run_frames(30);
  EXPECT_FALSE(Prefs::has_key(keys::which_country.name));
  // The warning proves that the answer was received and refused; without it, the missing key could
  // just mean that the lookup had not finished.
  EXPECT_TRUE(engine().log().contains(LogLevel::Warning, "country lookup: the answer is not a JSON object"));
}

// A failed first picture still moves inst_counter to 1, which is why the wait can end without a
// server. NativeGamesDownloaded stays at its starting slot, 1, and asking for a random link with
// none loaded gives an empty string.
TEST_F(GetDataFromServerTest, WithoutAServerNothingIsFilledAndTheCountryIsTheFallBack) {
  start(false);
  Get_Data_From_Server& data = create_data(4);
  ASSERT_TRUE(run_until([&] { return Prefs::has_key(keys::which_country.name) && Get_Data_From_Server::inst_counter == 1; }));
  run_frames(20);
  EXPECT_EQ(Prefs::get(keys::which_country), Get_Data_From_Server::k_unknown_country);
  for (const auto& picture : data.Inst_images) EXPECT_FALSE(picture);
  for (const auto& link : data.inst_links) EXPECT_EQ(link, "");
  for (const auto& picture : data.native_images) EXPECT_FALSE(picture);
  EXPECT_EQ(data.NativeGamesDownloaded, 1);
  EXPECT_EQ(data.get_me_random_inst_link(), "");
}

// The name is taken by position, as the second member, so the keys do not matter. It must be a
// non-empty string without a line feed and within the length cap, and the whole answer is limited
// in size and depth.
TEST(CountryAnswer, ReadsTheNameFromSmallJsonObjectsOnly) {
  struct Case {
    const char* what;
    std::string answer;
    std::optional<std::string> name;
  };
  // The two size cases are built from the limits themselves, so they stay just over them if the
  // limits change: the long name is one character past the cap, and the padding alone uses up the
  // whole byte limit.
  const Case cases[] = {
      {"code then name", R"({"countryCode":"PK","country":"Pakistan"})", "Pakistan"},
      {"the second member whatever its key", R"({"code":"NO","name":"Norway","x":1})", "Norway"},
      {"with spaces and unicode", R"( { "c" : "CI", "n" : "Côte d'Ivoire" } )", "Côte d'Ivoire"},
      {"a colon and quote in the name", R"({"c":"X","n":"A: \"B\", C"})", "A: \"B\", C"},
      {"pieces by hand", R"("NO","Norway")", std::nullopt},
      {"an array", R"(["NO","Norway"])", std::nullopt},
      {"one member", R"({"country":"Norway"})", std::nullopt},
      {"a number for a name", R"({"c":"NO","n":47})", std::nullopt},
      {"an empty name", R"({"c":"NO","n":""})", std::nullopt},
      {"a name too long", R"({"c":"NO","n":")" + std::string(k_max_country_name_length + 1, 'a') + "\"}", std::nullopt},
      {"a line feed in the name", R"({"c":"NO","n":"a\nb"})", std::nullopt},
      {"nested too deep", R"({"c":"NO","n":"Norway","x":[[[[[[1]]]]]]})", std::nullopt},
      {"too large", R"({"c":"NO","n":"Norway","pad":")" + std::string(k_max_country_answer_bytes, ' ') + "\"}", std::nullopt},
      {"truncated", R"({"c":"NO","n":"Nor)", std::nullopt},
      {"nothing", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_EQ(country_name_of(c.answer, why), c.name);
    // Exactly one of the two comes back: a name with no reason, or a reason with no name.
    EXPECT_EQ(why.empty(), c.name.has_value()) << why;
  }
}

}  // namespace
}  // namespace ih
