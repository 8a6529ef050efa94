"""The cast of the game: who the player's characters and the enemies are.

Only design decisions live here (names, attribute, rarity, skill, range, attack speed, gacha
pools); generate.py turns them into table rows with the balance formulas.
"""

FIRE, WATER, TREE, LIGHT, DARK = range(5)

# Gacha pools (groupNumber in Layout/gacha): 1 gold pool, 2 crystal pool,
# 3 fire/water/tree festival, 4 light/dark festival.
GOLD_POOL, CRYSTAL_POOL, ELEMENT_FEST, SKY_FEST = 1, 2, 3, 4
ENEMY_GROUP = 99

# (Japanese name, English name, attribute, rarity, skill, range class, attack speed)
# Row position = save number. Row 0 is the starter every new player owns.
PLAYERS = [
    # fire
    ("ひのこ", "Hinoko", FIRE, 0, 0, 2, 12),
    ("ぽっかり", "Pokkari", FIRE, 0, 1, 3, 11),
    ("すみびん", "Sumibin", FIRE, 0, 4, 1, 14),
    ("けむりん", "Kemurin", FIRE, 0, 46, 2, 11),
    ("ほかほか", "Hokahoka", FIRE, 0, 35, 2, 10),
    ("ひばちまる", "Hibachimaru", FIRE, 1, 7, 2, 11),
    ("かえんぼう", "Kaenbo", FIRE, 1, 11, 3, 10),
    ("こげこげ", "Kogekoge", FIRE, 1, 76, 2, 12),
    ("ばくちく", "Bakuchiku", FIRE, 1, 66, 1, 13),
    ("たいまつ", "Torchie", FIRE, 1, 86, 2, 10),
    ("フレアリス", "Flare Squirrel", FIRE, 2, 24, 2, 15),
    ("かまどばあ", "Granny Kamado", FIRE, 2, 56, 3, 9),
    ("ひのとり", "Hinotori", FIRE, 2, 97, 3, 12),
    ("ボルケ", "Volke", FIRE, 2, 31, 3, 9),
    ("べにひめ", "Princess Beni", FIRE, 3, 8, 3, 11),
    ("かえんりゅう", "Kaenryu", FIRE, 3, 18, 2, 10),
    ("ひばな", "Hibana", FIRE, 3, 107, 3, 13),
    ("ほむらおう", "Blaze King", FIRE, 4, 33, 4, 9),
    ("フェニカ", "Phenica", FIRE, 4, 116, 3, 14),
    ("えんじん", "Enjin", FIRE, 4, 19, 2, 10),
    # water
    ("しずく", "Shizuku", WATER, 0, 0, 2, 12),
    ("あわぷく", "Awapuku", WATER, 0, 3, 2, 11),
    ("さざなみ", "Sazanami", WATER, 0, 45, 2, 12),
    ("ぷかぷか", "Pukapuka", WATER, 0, 36, 3, 10),
    ("みずたま", "Mizutama", WATER, 0, 6, 1, 14),
    ("ラッコん", "Rakkon", WATER, 1, 52, 2, 11),
    ("つららん", "Tsuraran", WATER, 1, 10, 1, 13),
    ("うずまき", "Uzumaki", WATER, 1, 65, 2, 11),
    ("しおかぜ", "Shiokaze", WATER, 1, 75, 3, 11),
    ("みずうみ", "Mizuumi", WATER, 1, 88, 3, 10),
    ("ひょうか", "Hyouka", WATER, 2, 55, 2, 11),
    ("クラゲリン", "Jellin", WATER, 2, 21, 3, 12),
    ("あまぐも", "Amagumo", WATER, 2, 42, 3, 10),
    ("ドルフィ", "Dolphy", WATER, 2, 96, 2, 13),
    ("みなも", "Minamo", WATER, 3, 54, 3, 10),
    ("うみへび", "Umihebi", WATER, 3, 32, 4, 8),
    ("アクアベル", "Aquabell", WATER, 3, 117, 3, 12),
    ("わだつみ", "Wadatsumi", WATER, 4, 44, 3, 10),
    ("ひょうが", "Hyouga", WATER, 4, 64, 3, 9),
    ("マリンセラ", "Marincella", WATER, 4, 108, 4, 12),
    # tree
    ("めばえ", "Mebae", TREE, 0, 1, 2, 12),
    ("どんぐりん", "Dongurin", TREE, 0, 7, 2, 11),
    ("ふたば", "Futaba", TREE, 0, 37, 3, 10),
    ("つたまる", "Tsutamaru", TREE, 0, 48, 2, 11),
    ("きのこぽん", "Kinokopon", TREE, 0, 5, 1, 13),
    ("はっぱー", "Happa", TREE, 1, 12, 3, 11),
    ("もりんご", "Moringo", TREE, 1, 79, 2, 12),
    ("たけのっこ", "Takenokko", TREE, 1, 68, 2, 11),
    ("かふんちゃん", "Kafun", TREE, 1, 89, 3, 10),
    ("いばらん", "Ibaran", TREE, 1, 9, 1, 10),
    ("ひまわりん", "Himawarin", TREE, 2, 22, 3, 12),
    ("こだまる", "Kodamaru", TREE, 2, 58, 2, 10),
    ("はなかご", "Hanakago", TREE, 2, 98, 3, 12),
    ("くすのき", "Kusunoki", TREE, 2, 80, 2, 10),
    ("シルヴァン", "Sylvan", TREE, 3, 13, 3, 10),
    ("さくらひめ", "Princess Sakura", TREE, 3, 43, 3, 11),
    ("もりくま", "Moss Bear", TREE, 3, 119, 2, 12),
    ("たいじゅさま", "Elder Taiju", TREE, 4, 84, 4, 8),
    ("フローリン", "Florine", TREE, 4, 109, 3, 13),
    ("もりのばんにん", "Forest Warden", TREE, 4, 34, 3, 8),
    # light
    ("ひかりん", "Hikarin", LIGHT, 0, 0, 2, 12),
    ("きらり", "Kirari", LIGHT, 0, 4, 2, 13),
    ("ほしくず", "Hoshikuzu", LIGHT, 0, 38, 3, 10),
    ("あさひ", "Asahi", LIGHT, 0, 46, 2, 11),
    ("ろうそくん", "Candlekin", LIGHT, 0, 2, 3, 12),
    ("つきみ", "Tsukimi", LIGHT, 1, 14, 2, 12),
    ("かがみん", "Kagamin", LIGHT, 1, 78, 3, 11),
    ("ほたるび", "Hotarubi", LIGHT, 1, 72, 2, 11),
    ("てんしのこ", "Little Angel", LIGHT, 1, 90, 2, 11),
    ("ランティ", "Lanty", LIGHT, 1, 3, 4, 9),
    ("ルミナ", "Lumina", LIGHT, 2, 25, 3, 12),
    ("ひかりのや", "Lightshot", LIGHT, 2, 30, 4, 10),
    ("オーロラ", "Aurora", LIGHT, 2, 99, 3, 11),
    ("ほしうらない", "Star Seer", LIGHT, 2, 60, 3, 10),
    ("てんまる", "Tenmaru", LIGHT, 3, 15, 3, 11),
    ("ひかりひめ", "Princess Hikari", LIGHT, 3, 110, 3, 12),
    ("コメット", "Comet", LIGHT, 3, 53, 4, 9),
    ("ソレイユ", "Soleil", LIGHT, 4, 29, 3, 9),
    ("ほしのみこ", "Star Maiden", LIGHT, 4, 120, 3, 13),
    ("てんくう", "Tenku", LIGHT, 4, 105, 4, 10),
    # darkness
    ("かげまる", "Kagemaru", DARK, 0, 1, 2, 12),
    ("こうもりん", "Koumorin", DARK, 0, 39, 2, 12),
    ("よるのこ", "Yorunoko", DARK, 0, 50, 2, 11),
    ("ねこやみ", "Nekoyami", DARK, 0, 2, 3, 12),
    ("まっくろけ", "Makkuroke", DARK, 0, 40, 2, 10),
    ("おばけっと", "Obaketto", DARK, 1, 16, 2, 12),
    ("のろいちゃん", "Noroi", DARK, 1, 82, 3, 10),
    ("ふくろう", "Owlbert", DARK, 1, 70, 3, 10),
    ("ぼうれいくん", "Little Wisp", DARK, 1, 91, 2, 11),
    ("しのび", "Shinobi", DARK, 1, 26, 1, 15),
    ("くろまじょ", "Black Witch", DARK, 2, 27, 3, 11),
    ("ゆめくい", "Dreameater", DARK, 2, 61, 2, 10),
    ("ミッドナイト", "Midnight", DARK, 2, 100, 3, 11),
    ("しにがみん", "Reaperling", DARK, 2, 23, 2, 13),
    ("やみひめ", "Princess Yami", DARK, 3, 74, 3, 9),
    ("くろきし", "Black Knight", DARK, 3, 111, 2, 12),
    ("げっこう", "Moonlight Gekko", DARK, 3, 63, 3, 10),
    ("よるのおう", "Night Lord", DARK, 4, 17, 3, 11),
    ("くろふわ", "Kurofuwa", DARK, 4, 125, 3, 11),
    ("めいかいひめ", "Netherqueen", DARK, 4, 115, 4, 10),
]

# Pool membership beyond the crystal pool, which holds everyone. The gold pool holds every one-
# and two-star character plus a few stronger ones so that it can roll each rarity.
GOLD_EXTRA = {10, 13, 30, 33, 50, 53, 70, 73, 90, 93, 14, 54, 17, 57}

# (Japanese name, English name, attribute, walking speed, DefaultHp, UpHp, DefaultDef)
# Rows 100..139: five foot soldiers per map; rows 140..149: bosses.
ENEMIES = [
    # map 0: breezy meadow
    ("モヤ玉", "Gloomball", TREE, 8, 40, 8, 0.0),
    ("はっぱモヤ", "Leafgloom", TREE, 10, 35, 7, 0.0),
    ("しめりモヤ", "Dampgloom", WATER, 8, 45, 8, 0.0),
    ("かちかちモヤ", "Pebblegloom", TREE, 6, 60, 10, 0.15),
    ("ぴょんモヤ", "Hopgloom", FIRE, 13, 30, 6, 0.0),
    # map 1: glimmer lake
    ("あわモヤ", "Bubblegloom", WATER, 9, 50, 9, 0.0),
    ("カニモヤ", "Crabgloom", WATER, 6, 70, 11, 0.25),
    ("かえるモヤ", "Froggloom", TREE, 12, 40, 7, 0.0),
    ("うおモヤ", "Fishgloom", WATER, 14, 35, 6, 0.0),
    ("きりモヤ", "Mistgloom", LIGHT, 10, 50, 8, 0.1),
    # map 2: drowsy forest
    ("きのこモヤ", "Shroomgloom", TREE, 8, 60, 10, 0.1),
    ("こうもりモヤ", "Batgloom", DARK, 15, 35, 6, 0.0),
    ("いもむしモヤ", "Grubgloom", TREE, 7, 80, 12, 0.05),
    ("ねむりモヤ", "Dozegloom", DARK, 9, 55, 9, 0.15),
    ("おおかみモヤ", "Wolfgloom", TREE, 14, 50, 8, 0.05),
    # map 3: sunny dunes
    ("すなモヤ", "Sandgloom", FIRE, 9, 60, 10, 0.1),
    ("サソリモヤ", "Stinggloom", FIRE, 12, 50, 9, 0.2),
    ("サボテンモヤ", "Cactigloom", TREE, 6, 90, 13, 0.3),
    ("かげろうモヤ", "Heatgloom", LIGHT, 16, 40, 7, 0.0),
    ("ほうたいモヤ", "Wrapgloom", DARK, 8, 80, 12, 0.15),
    # map 4: frost canyon
    ("ゆきモヤ", "Snowgloom", WATER, 9, 65, 10, 0.1),
    ("つららモヤ", "Iciclegloom", WATER, 12, 50, 9, 0.15),
    ("ひょうがんモヤ", "Glaciergloom", WATER, 5, 120, 16, 0.4),
    ("ふぶきモヤ", "Blizzgloom", LIGHT, 15, 45, 8, 0.05),
    ("ペンギンモヤ", "Pengloom", WATER, 11, 60, 10, 0.1),
    # map 5: ember peak
    ("ひのたまモヤ", "Emberball", FIRE, 12, 60, 10, 0.1),
    ("マグマモヤ", "Magmagloom", FIRE, 7, 110, 15, 0.3),
    ("とかげモヤ", "Lizgloom", FIRE, 14, 55, 9, 0.1),
    ("はいモヤ", "Ashgloom", DARK, 10, 70, 11, 0.2),
    ("がんせきモヤ", "Bouldergloom", TREE, 6, 130, 17, 0.45),
    # map 6: starlit ruins
    ("ほしモヤ", "Stargloom", LIGHT, 12, 65, 10, 0.15),
    ("せきぞうモヤ", "Statuegloom", LIGHT, 6, 140, 18, 0.5),
    ("ゆうれいモヤ", "Ghostgloom", DARK, 13, 60, 9, 0.2),
    ("ぜんまいモヤ", "Gearbgloom", LIGHT, 10, 90, 13, 0.3),
    ("つきかげモヤ", "Moonshade", DARK, 16, 50, 8, 0.1),
    # map 7: dusk castle
    ("やみへいモヤ", "Shadow Trooper", DARK, 11, 90, 13, 0.25),
    ("よろいモヤ", "Armorgloom", DARK, 7, 160, 20, 0.55),
    ("ほのおきしモヤ", "Flame Knight", FIRE, 13, 80, 12, 0.2),
    ("みずまじょモヤ", "Tide Witch", WATER, 12, 80, 12, 0.2),
    ("いばらへいモヤ", "Thorn Guard", TREE, 12, 85, 12, 0.25),
    # bosses: one per map (stages 14 and 19), then two roaming chiefs (stage 9)
    ("おおモヤ玉", "Great Gloomball", TREE, 3, 600, 30, 0.05),
    ("ぬしガエル", "Lake Lord Frog", WATER, 3, 900, 32, 0.1),
    ("ねむりじゅ", "Slumber Treant", TREE, 3, 1200, 34, 0.2),
    ("すなくじら", "Sand Whale", FIRE, 3, 1500, 36, 0.2),
    ("ひょうりゅう", "Frost Wyrm", WATER, 3, 1800, 38, 0.35),
    ("かざんのぬし", "Volcano Lord", FIRE, 3, 2200, 40, 0.35),
    ("ほしくい", "Stareater", LIGHT, 3, 2600, 42, 0.4),
    ("モヤキング", "Gloom King", DARK, 3, 3200, 45, 0.4),
    ("モヤドラゴン", "Gloom Dragon", DARK, 3, 1500, 36, 0.3),
    ("モヤきょじん", "Gloom Giant", TREE, 3, 1300, 34, 0.25),
]

FIRST_ENEMY = 100
FIRST_BOSS = 140
GLOOM_DRAGON, GLOOM_GIANT = 148, 149
