// The profile singleton: holds the one live PlayerData for the whole run, offers every operation
// that reads or changes the player's progress, and writes the save file after every change
// (except the few noted below, which the next save carries). Reached through instance().
//
// References handed out (a paddle, an essence map, a bestSkills list) borrow the live record:
// use them within the current call, and fetch them again after a load, which replaces the whole
// profile.
#pragma once

#include "core/DataTypes.h"
#include "core/ConvoIds.h"
#include "core/HintIds.h"
#include "engine/Singleton.h"
#include "profile/PlayerData.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw {

class SkillDataList;

class MasterPlayerData : public eng::Singleton<MasterPlayerData> {
public:
    // Scene setting: the skill catalogue, asked only whether a skill is an active skill. When it
    // is not set, the shipped catalogue (SkillDataList::shipped()) is used.
    const SkillDataList* skillDataList = nullptr;

    // Claims the instance (a duplicate destroys its own object), then reads or creates the file.
    void awake() override;
    // Changes that wait for the next save (below) are written when the game goes to the
    // background or ends, so none is lost with the program.
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    // ---- Save file
    // The file's name, appended to the persistent folder's path.
    static constexpr std::string_view kSaveFileName = "/playerData.json";
    // Full path of the save file.
    static std::string saveFilePath();
    // Logs "made it here", then loads the file if it exists, else creates it from the live profile.
    void checkForSaveAndCreate();
    // Reads the file and makes it the live profile. False (live profile unchanged) when the file
    // is missing, empty, unreadable or not JSON; an unusable file is first copied aside.
    bool loadPlayerDataAsync();
    // Writes header and JSON of the live profile atomically. False when the write failed: the
    // file keeps its previous content and the next save writes the change. In the window's loop
    // the text goes to the save writer's thread (true): a failure there is logged, and the save
    // at the game's hiding or end writes the profile again.
    bool savePlayerDataAsync();
    // The file's whole text as a save would write it now.
    std::string saveText() const;
    // Something changed since the last successful save.
    bool hasUnsavedChanges() const { return unsaved_; }

    // Makes several changes reach the file together: while a batch lives, the saves that the
    // operations make only wait, and the end of the outermost batch writes once if one of them
    // asked to. A purchase (coins taken, essence given) is thus on disk whole or not at all.
    class SaveBatch {
    public:
        explicit SaveBatch(MasterPlayerData& profile) : profile_(&profile) { ++profile.batchDepth_; }
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        MasterPlayerData* profile_;
    };
    [[nodiscard]] SaveBatch saveBatch() { return SaveBatch(*this); }
    // Where the last unusable file was copied aside, or empty.
    const std::string& lastKeptAside() const { return lastKeptAside_; }
    // Why the last load could not use the save file ("is not a regular file", "could not be read
    // as a profile: ..."), or empty when it used it or found none.
    const std::string& loadError() const { return loadError_; }

    // ---- Coins and essence
    int getCoins() const;
    // Adds; the count stays within 0 and the int range (a negative amount stops at 0). Saves.
    void addCoins(int coins);
    // False, and nothing changes, when there are fewer coins than amount or amount is negative;
    // saves when it subtracts.
    bool subtractCoins(int amount);
    // The live essence map, one entry per element biome.
    const OrderedMap<BiomeType, int32_t>& getEssence() const;
    // The essence owned of one element (0 for a non-element biome).
    int getEssence(BiomeType type) const;
    // As addCoins and subtractCoins, for one element's essence.
    void addEssence(BiomeType type, int amount);
    bool subtractEssence(BiomeType type, int amount);
    // That essence is at least amount.
    bool checkEssence(BiomeType type, int amount) const;

    // ---- Levels (a score entry present is an open level; its value the best score)
    // Opens the level with score 0, unless it is above 10 or already has a score above 0.
    void unlockLevel(BiomeType type, int levelId);
    // Opens the first catalogue level above the highest level the biome knows; always saves.
    void unlockNextLevel(BiomeType type);
    bool checkIfLevelUnlocked(BiomeType type, int levelId) const;
    // Catalogue levels won with a score (the generated-level entry not counted).
    int getLevelsUnlockedIn(BiomeType biome) const;
    // Entries with a score above 0, the generated-level entry included.
    int getNumLevelsBeat(BiomeType biome) const;
    int getNumLevelsBeat() const;
    // 60 minus the number of score entries over the six biomes.
    int getNumLevelsLeft() const;

    // ---- Results
    // Records a new best score (and the skills that set it); level -1 updates the running
    // figures of generated levels without saving.
    bool changeHighScore(BiomeType type, int levelId, int score);
    // Records a new best (lower) time; never for level -1.
    bool changeBestTime(BiomeType type, int levelId, float time);
    // Stores the active paddle's switched-on skills as the level's best skills; does not save.
    bool changeBestSkills(BiomeType type, int levelId);
    // The best score in decimal, or empty when the level has none.
    std::string getHighScore(BiomeType type, int levelId) const;
    // The best time in seconds, or -1.
    float getBestTimeSeconds(BiomeType type, int levelId) const;
    // The best time as minutes:seconds ("1:15.50"), or empty.
    std::string getBestTime(BiomeType type, int levelId) const;
    // The skills of the level's best run (an empty list when none are stored).
    const std::vector<PowerUps>& getBestSkills(BiomeType type, int levelId) const;
    // Remembers the level started from the level select; does not save.
    void setLastLevelPlayed(BiomeType biome, int levelId);
    BiomeType getLastBiomePlayed() const;
    int getLastLevelIdPlayed() const;

    // ---- Paddles
    const OrderedMap<int32_t, PaddleData>& getPaddles() const;
    const PaddleData& getActivePaddle() const;
    int getActivePaddleId() const;
    // Makes the paddle active and saves; an id with no paddle is refused with a warning.
    void setActivePaddle(int id);
    // Makes active the paddle that is this very record (not an equal one); does not save.
    void setActivePaddle(const PaddleData& paddleData);
    // 1 + the largest paddle id (at least 1).
    int getNextPaddleId() const;
    // A new empty paddle under getNextPaddleId(), made active; saves.
    const PaddleData& addPaddle();
    // Stores a copy of the record under the id, replacing any; saves.
    void updatePaddle(int paddleId, PaddleData paddleData);

    // ---- Skills and branches of the active paddle
    // The skill is bought for the active paddle.
    bool checkPowerupUnlocked(PowerUps powerUp) const;
    // Buys the skill and, when alsoActivate, switches it on (replacing the switched-on active
    // skill if it is one). False for a skill already bought.
    bool purchaseSkillToActivePaddle(PowerUps powerUp, bool alsoActivate = true);
    // Switches the skill on. False when it is on already, or when it is an active skill and
    // another active skill is on (use switchActiveOnActivePaddle).
    bool addPowerUpToActivePaddle(PowerUps powerUp);
    // Switches the skill off; true if it was on. Saves either way.
    bool removePowerUpToActivePaddle(PowerUps powerUp);
    // The switched-on active skill, or Placeholder.
    PowerUps getActiveOnPaddle() const;
    bool activePaddleHasActive() const;
    // Replaces the switched-on active skill with newPowerUp; false (nothing switched on) when
    // no active skill is on. Saves either way.
    bool switchActiveOnActivePaddle(PowerUps newPowerUp);
    // How many more branches the active paddle may open (2 minus those opened).
    int branchesAvailableOnActivePaddle() const;
    // Opens the branch unless it is open; saves either way. The two-branch limit is the caller's.
    void enableBranchOnActivePaddle(BiomeType biome);
    bool branchEnabled(BiomeType biome) const;

    // ---- Hints and conversations
    bool checkSeenHint(HintIds hint) const;
    // Records the hint as seen (once); saves either way.
    void seenHint(HintIds hint);
    bool checkSeenConvo(ConvoIds convo) const;
    void seenConvo(ConvoIds convo);
    // The biome's hint has been seen.
    bool seenBiomeHint(BiomeType biome) const;
    // Marks the biome's hint seen when setValue is true; a hint cannot be un-seen.
    void seenBiomeHint(BiomeType biome, bool setValue);

    // The live profile. The main menu sets seenMainMenuNewButtons on it and then saves.
    PlayerData& GetPlayerData() { return playerData; }
    const PlayerData& GetPlayerData() const { return playerData; }

private:
    // The biome's record, or null (with a warning) for a biome the profile does not keep.
    LevelScoreData* levelRecord(BiomeType biome, std::string_view operation);
    const LevelScoreData* levelRecord(BiomeType biome, std::string_view operation) const;
    PaddleData& activePaddle();
    // True when the catalogue flags the skill as an active skill.
    bool isActiveSkill(PowerUps p) const;
    // Repairs what a hand edit can break and the reader cannot see: two active skills on one paddle.
    void enforceOneActivePerPaddle(PlayerData& data, std::vector<std::string>& problems) const;
    // Copies the save file aside (unless an identical copy is already kept) and logs where; when
    // the copy cannot be written and moveIfCopyFails is set, moves the file itself aside.
    void keepAside(std::string_view reason, const std::string& text, bool moveIfCopyFails);
    // Saves when a change is not on the disk yet (unsaved, or the writer's save of it failed).
    void saveIfNotOnDisk();

    PlayerData playerData;
    static constexpr std::string_view friendlyDev =
        "// Thank you for playing Tarnwick. \n"
        "// We have left this easily editable for you. Hopefully you don't break too much ;) \n"
        "// If you like this app please tell your friends about it. \n"
        "\n";
    std::string lastKeptAside_;
    std::string loadError_;
    bool unsaved_ = false;
    // Open save batches; saves wait while it is above 0, and batchSave_ remembers one was asked for.
    int batchDepth_ = 0;
    bool batchSave_ = false;
};

}  // namespace tw
