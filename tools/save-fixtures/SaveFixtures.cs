// Writes sample saves with the real binary serialiser and prints its own reading of any save as JSON,
// so the game's codec can be checked against a peer in both directions.
//   mono Vantrel.Game.exe write DIR SALT    writes DIR/<sample>.dat; SALT is the store's digest salt
//   mono Vantrel.Game.exe dump FILE    prints FILE as the fixture JSON
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Security.Cryptography;
using System.Text;

namespace quellon
{
    // Field names, order and types are what the game's save holds: do not change them.
    [Serializable]
    public class StorePersistence
    {
        public List<string> unlockedSkins;
        public string[] currentSkins;
        public string currentUnlockSkin;
        public int currentUnlockSkinZoneLevel;
    }

    [Serializable]
    public class ZonePersistence
    {
        public List<ZoneSystem.ZoneType> unlockedZoneTypes;
    }

    public class ZoneSystem
    {
        public enum ZoneType
        {
            City = 0,
            Forest = 1,
            Beach = 2,
            Indoor = 3,
        }
    }
}

namespace Vantrel.SaveFixtures
{
    using quellon;

    public static class Program
    {
        public static int Main(string[] args)
        {
            if (args.Length == 3 && args[0] == "write")
            {
                WriteSamples(args[1], args[2]);
                return 0;
            }
            if (args.Length == 2 && args[0] == "dump")
            {
                Dump(args[1]);
                return 0;
            }
            Console.Error.WriteLine("usage: Vantrel.Game.exe write DIR SALT | dump FILE");
            return 2;
        }

        static void WriteSamples(string dir, string salt)
        {
            Directory.CreateDirectory(dir);
            var samples = new Dictionary<string, Dictionary<int, object>>
            {
                { "empty", new Dictionary<int, object>() },
                { "typical", Typical() },
                { "primitives", Primitives() },
                { "strings", Strings() },
                { "lists", Lists() },
                { "dictionaries", Dictionaries() },
                { "dictionary_first", DictionaryFirst() },
                { "many_keys", ManyKeys() },
                { "store_null_fields", StoreNullFields() },
                { "shared_objects", SharedObjects() },
                { "direct_values", DirectValues() },
                { "skins_equipped", SkinsEquipped(salt, false) },
                { "skins_tampered", SkinsEquipped(salt, true) },
                { "skins_misnamed", SkinsMisnamed(salt) },
                { "coins_saved", CoinsSaved() },
            };
            foreach (var sample in samples)
            {
                using (var file = File.Create(Path.Combine(dir, sample.Key + ".dat")))
                {
                    new BinaryFormatter().Serialize(file, sample.Value);
                }
            }
        }

        static Dictionary<int, object> Typical()
        {
            var stars = new Dictionary<int, int> { { 1, 3 }, { 2, 2 }, { 3, 3 }, { 5, 1 } };
            var zones = new ZonePersistence
            {
                unlockedZoneTypes = new List<ZoneSystem.ZoneType> { ZoneSystem.ZoneType.City, ZoneSystem.ZoneType.Forest },
            };
            var store = new StorePersistence
            {
                unlockedSkins = new List<string> { "BallDefault", "BallFire", "HoopGold" },
                currentSkins = new[] { "BallFire", "HoopGold", "NetDefault" },
                currentUnlockSkin = "BallIce",
                currentUnlockSkinZoneLevel = 4,
            };
            return new Dictionary<int, object>
            {
                { 2, true },
                { 3, stars },
                { 7, zones },
                { 8, 1 },
                { 30, store },
                { 31, "q2Vv8xT0bW1sZ3JpZ2h0LXRva2VuLTIwMjQtMDUtMDY=" },
                { 10000, 1375 },
                { 10001, 12 },
                { 10002, "PlayerDefault" },
            };
        }

        static Dictionary<int, object> Primitives()
        {
            return new Dictionary<int, object>
            {
                { 1, true },
                { 2, false },
                { 3, (byte)255 },
                { 4, (sbyte)-128 },
                { 5, (short)-32768 },
                { 6, (ushort)65535 },
                { 7, int.MinValue },
                { 8, uint.MaxValue },
                { 9, long.MinValue },
                { 10, ulong.MaxValue },
                { 11, 0.1f },
                { 12, -3.4028235e38f },
                { 13, 1.0 / 3.0 },
                { 14, -2.5e-300 },
                { 15, 'é' },
                { 16, '\u30DC' },
                { 17, 12345.6789m },
                { 18, -0.0001m },
                { 19, decimal.MaxValue },
                { 20, new TimeSpan(1, 2, 3, 4, 5) },
                { 21, TimeSpan.FromTicks(-1) },
                { 22, new DateTime(2024, 5, 6, 7, 8, 9, 123, DateTimeKind.Utc) },
                { 23, new DateTime(1999, 12, 31, 23, 59, 59, DateTimeKind.Unspecified) },
                { 24, 1.5m },
                { 25, 0 },
            };
        }

        static Dictionary<int, object> Strings()
        {
            // Built at run time, so the two keys below share one instance and the next two do not.
            string shared = new string(new[] { 's', 'h', 'a', 'r', 'e', 'd' });
            string twinA = new string(new[] { 't', 'w', 'i', 'n' });
            string twinB = new string(new[] { 't', 'w', 'i', 'n' });
            return new Dictionary<int, object>
            {
                { 1, "Grüße aus Köln, ça va? Ñandú" },
                { 2, "Привет, мир" },
                { 3, "Καλημέρα" },
                { 4, "バスケットボール 篮球" },
                { 5, "🏀 Score! 🎉" },
                { 6, "שלום مرحبا" },
                { 7, "" },
                { 8, null },
                { 9, shared },
                { 10, shared },
                { 11, twinA },
                { 12, twinB },
                { 13, new string('x', 150) + "é" },
                { 14, "quote \" backslash \\ tab \t newline \n nul \u0000 end" },
            };
        }

        static List<string> Items(int count, string prefix)
        {
            var list = new List<string>();
            for (int i = 0; i < count; i++)
            {
                list.Add(prefix + i);
            }
            return list;
        }

        static List<ZoneSystem.ZoneType> Zones(int count)
        {
            var list = new List<ZoneSystem.ZoneType>();
            for (int i = 0; i < count; i++)
            {
                list.Add((ZoneSystem.ZoneType)(i % 4));
            }
            return list;
        }

        static Dictionary<int, object> Lists()
        {
            // Capacity grows 4, 8, ... so each list ends in a different run of unused slots.
            var withNulls = new List<string> { "a", null, "b", null, null, null, "c" };
            for (int i = 0; i < 300; i++)
            {
                withNulls.Add(null);
            }
            withNulls.Add("d");
            var removed = Items(6, "r");
            removed.RemoveRange(2, 3);
            return new Dictionary<int, object>
            {
                { 1, Items(0, "e") },
                { 2, Items(1, "one") },
                { 3, Items(3, "three") },
                { 4, Items(4, "four") },
                { 5, Items(5, "five") },
                { 6, Items(300, "s") },
                { 7, withNulls },
                { 8, removed },
                { 9, new ZonePersistence { unlockedZoneTypes = Zones(0) } },
                { 10, new ZonePersistence { unlockedZoneTypes = Zones(1) } },
                { 11, new ZonePersistence { unlockedZoneTypes = Zones(4) } },
                { 12, new ZonePersistence { unlockedZoneTypes = Zones(5) } },
                { 13, new StorePersistence { unlockedSkins = Items(5, "skin"), currentSkins = new[] { "skin0", "skin3", "skin4" } } },
            };
        }

        static Dictionary<int, object> Dictionaries()
        {
            var cleared = new Dictionary<int, int> { { 1, 3 }, { 2, 1 } };
            cleared.Clear();
            // A freed slot is reused, so the pairs come out in slot order, not insertion order.
            var refilled = new Dictionary<int, int> { { 10, 1 }, { 20, 2 }, { 30, 3 } };
            refilled.Remove(10);
            refilled.Add(40, 4);
            var wide = new Dictionary<int, int> { { int.MinValue, -1 }, { -5, int.MaxValue }, { 0, 0 }, { int.MaxValue, int.MinValue } };
            return new Dictionary<int, object>
            {
                { 3, cleared },
                { 4, new Dictionary<int, int>() },
                { 5, refilled },
                { 6, wide },
            };
        }

        // The serialiser types the pairs' value member after the first value when that is a dictionary, and
        // later pairs reuse that description for values of any other type.
        static Dictionary<int, object> DictionaryFirst()
        {
            var typical = Typical();
            var map = new Dictionary<int, object> { { 3, typical[3] } };
            foreach (var pair in typical)
            {
                if (pair.Key != 3)
                {
                    map.Add(pair.Key, pair.Value);
                }
            }
            map.Add(9, null);
            map.Add(40, new List<string> { "x" });
            map.Add(41, 2.5);
            return map;
        }

        static Dictionary<int, object> ManyKeys()
        {
            var map = new Dictionary<int, object>();
            for (int i = 0; i < 500; i++)
            {
                int key = (i * 37) % 500 * 3 - 700;
                if (i % 5 == 0)
                {
                    map.Add(key, "v" + i);
                }
                else
                {
                    map.Add(key, i * 11);
                }
            }
            return map;
        }

        static Dictionary<int, object> StoreNullFields()
        {
            return new Dictionary<int, object>
            {
                { 30, new StorePersistence() },
                { 31, new StorePersistence { currentSkins = new string[3], currentUnlockSkinZoneLevel = -1 } },
                { 32, new StorePersistence { currentSkins = new[] { null, "HoopGold", null } } },
                { 7, new ZonePersistence() },
            };
        }

        // One instance under several keys is written once and referenced after.
        static Dictionary<int, object> SharedObjects()
        {
            var skins = new List<string> { "BallDefault", "BallFire" };
            var slots = new[] { "BallFire", null, "NetDefault" };
            var store = new StorePersistence { unlockedSkins = skins, currentSkins = slots, currentUnlockSkin = "BallFire" };
            var zones = new List<ZoneSystem.ZoneType> { ZoneSystem.ZoneType.Beach };
            return new Dictionary<int, object>
            {
                { 1, skins },
                { 2, store },
                { 3, store },
                { 4, slots },
                { 5, new ZonePersistence { unlockedZoneTypes = zones } },
                { 6, new ZonePersistence { unlockedZoneTypes = zones } },
            };
        }

        // Collections straight under a key, and an enum value the enum does not define.
        static Dictionary<int, object> DirectValues()
        {
            return new Dictionary<int, object>
            {
                { 1, new[] { "x", null } },
                { 2, new string[0] },
                { 3, new List<ZoneSystem.ZoneType> { ZoneSystem.ZoneType.Indoor, (ZoneSystem.ZoneType)7 } },
                { 4, new List<ZoneSystem.ZoneType>() },
            };
        }

        // A player who owns and wears a ball, a shooter and a pool skin other than the defaults, with the
        // store's digest over the unlock list; tampered, one more name is on the list than the digest covers.
        static Dictionary<int, object> SkinsEquipped(string salt, bool tampered)
        {
            var owned = new List<string> { "Gold", "Royal", "Sunset" };
            var digest = Convert.ToBase64String(
                SHA256.Create().ComputeHash(Encoding.UTF8.GetBytes(string.Concat(owned) + salt)));
            if (tampered) owned.Add("Neon");
            var store = new StorePersistence
            {
                unlockedSkins = owned,
                currentSkins = new[] { "Gold", "Royal", "Sunset" },
                currentUnlockSkin = "",
            };
            return new Dictionary<int, object> { { 30, store }, { 31, digest } };
        }

        // An edited save: the ball slot names a skin the catalogue does not have, the pool slot a ball skin.
        static Dictionary<int, object> SkinsMisnamed(string salt)
        {
            var owned = new List<string> { "Plasma", "Royal", "Gold" };
            var digest = Convert.ToBase64String(
                SHA256.Create().ComputeHash(Encoding.UTF8.GetBytes(string.Concat(owned) + salt)));
            var store = new StorePersistence
            {
                unlockedSkins = owned,
                currentSkins = new[] { "Plasma", "Royal", "Gold" },
                currentUnlockSkin = "",
            };
            return new Dictionary<int, object> { { 30, store }, { 31, digest } };
        }

        // A player with coins saved up and nothing else: more than a new player starts with, enough for
        // any random unlock in the store.
        static Dictionary<int, object> CoinsSaved()
        {
            return new Dictionary<int, object> { { 10001, 2400 } };
        }

        // ---- dump ----

        static void Dump(string path)
        {
            object root;
            using (var file = File.OpenRead(path))
            {
                root = new BinaryFormatter().Deserialize(file);
            }
            var map = root as Dictionary<int, object>;
            if (map == null)
            {
                throw new InvalidDataException("root is " + root.GetType().FullName);
            }
            var json = new StringBuilder();
            var keys = new List<string>();
            var values = new List<object>();
            foreach (var pair in map)
            {
                keys.Add(pair.Key.ToString(CultureInfo.InvariantCulture));
                values.Add(pair.Value);
            }
            WriteContainer(json, 0, keys.Count, (i, sb, indent) =>
            {
                WriteString(sb, keys[i]);
                sb.Append(": ");
                WriteValue(sb, indent, values[i]);
            }, '{', '}');
            json.Append('\n');
            using (var stdout = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false)))
            {
                stdout.Write(json.ToString());
            }
        }

        delegate void ItemWriter(int index, StringBuilder sb, int indent);

        static void WriteContainer(StringBuilder sb, int indent, int count, ItemWriter item, char open, char close)
        {
            if (count == 0)
            {
                sb.Append(open).Append(close);
                return;
            }
            sb.Append(open).Append('\n');
            for (int i = 0; i < count; i++)
            {
                sb.Append(' ', (indent + 1) * 2);
                item(i, sb, indent + 1);
                if (i + 1 < count)
                {
                    sb.Append(',');
                }
                sb.Append('\n');
            }
            sb.Append(' ', indent * 2).Append(close);
        }

        static void WriteArray(StringBuilder sb, int indent, IList<object> items)
        {
            WriteContainer(sb, indent, items.Count, (i, s, ind) => WriteValue(s, ind, items[i]), '[', ']');
        }

        static void WriteMembers(StringBuilder sb, int indent, string[] names, object[] values)
        {
            WriteContainer(sb, indent, names.Length, (i, s, ind) =>
            {
                WriteString(s, names[i]);
                s.Append(": ");
                WriteValue(s, ind, values[i]);
            }, '{', '}');
        }

        static void WriteValue(StringBuilder sb, int indent, object value)
        {
            if (value == null)
            {
                sb.Append("null");
            }
            else if (value is bool)
            {
                sb.Append((bool)value ? "true" : "false");
            }
            else if (value is string)
            {
                WriteString(sb, (string)value);
            }
            else if (value is float)
            {
                WriteSingle(sb, (float)value);
            }
            else if (value is double)
            {
                WriteDouble(sb, (double)value);
            }
            else if (value is decimal)
            {
                sb.Append(((decimal)value).ToString(CultureInfo.InvariantCulture));
            }
            else if (value is char)
            {
                sb.Append(((int)(char)value).ToString(CultureInfo.InvariantCulture));
            }
            else if (value is TimeSpan)
            {
                sb.Append(((TimeSpan)value).Ticks.ToString(CultureInfo.InvariantCulture));
            }
            else if (value is DateTime)
            {
                var time = (DateTime)value;
                ulong packed = (ulong)time.Ticks | ((ulong)time.Kind << 62);
                sb.Append(packed.ToString(CultureInfo.InvariantCulture));
            }
            else if (value is byte || value is sbyte || value is short || value is ushort || value is int ||
                     value is uint || value is long || value is ulong)
            {
                sb.Append(((IFormattable)value).ToString(null, CultureInfo.InvariantCulture));
            }
            else if (value is Dictionary<int, int>)
            {
                var pairs = new List<KeyValuePair<int, int>>((Dictionary<int, int>)value);
                WriteContainer(sb, indent, pairs.Count, (i, s, ind) =>
                {
                    WriteString(s, pairs[i].Key.ToString(CultureInfo.InvariantCulture));
                    s.Append(": ");
                    s.Append(pairs[i].Value.ToString(CultureInfo.InvariantCulture));
                }, '{', '}');
            }
            else if (value is List<string>)
            {
                WriteArray(sb, indent, ((List<string>)value).ConvertAll(s => (object)s));
            }
            else if (value is string[])
            {
                WriteArray(sb, indent, new List<object>((string[])value));
            }
            else if (value is List<ZoneSystem.ZoneType>)
            {
                WriteArray(sb, indent, ((List<ZoneSystem.ZoneType>)value).ConvertAll(z => (object)(int)z));
            }
            else if (value is StorePersistence)
            {
                var store = (StorePersistence)value;
                WriteMembers(sb, indent,
                             new[] { "unlockedSkins", "currentSkins", "currentUnlockSkin", "currentUnlockSkinZoneLevel" },
                             new object[] { store.unlockedSkins, store.currentSkins, store.currentUnlockSkin,
                                            store.currentUnlockSkinZoneLevel });
            }
            else if (value is ZonePersistence)
            {
                var zones = (ZonePersistence)value;
                WriteMembers(sb, indent, new[] { "unlockedZoneTypes" }, new object[] { zones.unlockedZoneTypes });
            }
            else
            {
                throw new InvalidDataException("no dump for " + value.GetType().FullName);
            }
        }

        // A Single as its own shortest digits, not those of its widening to double.
        static void WriteSingle(StringBuilder sb, float value)
        {
            for (int digits = 1; ; digits++)
            {
                string text = value.ToString("G" + digits, CultureInfo.InvariantCulture);
                if ((float)double.Parse(text, CultureInfo.InvariantCulture) == value)
                {
                    AppendNumber(sb, text);
                    return;
                }
            }
        }

        static void WriteDouble(StringBuilder sb, double value)
        {
            for (int digits = 1; ; digits++)
            {
                string text = value.ToString("G" + digits, CultureInfo.InvariantCulture);
                if (double.Parse(text, CultureInfo.InvariantCulture) == value)
                {
                    AppendNumber(sb, text);
                    return;
                }
            }
        }

        static void AppendNumber(StringBuilder sb, string text)
        {
            sb.Append(text);
            if (text.IndexOfAny(new[] { '.', 'E', 'e' }) < 0)
            {
                sb.Append(".0");
            }
        }

        static void WriteString(StringBuilder sb, string text)
        {
            sb.Append('"');
            foreach (char c in text)
            {
                switch (c)
                {
                    case '"': sb.Append("\\\""); break;
                    case '\\': sb.Append("\\\\"); break;
                    case '\n': sb.Append("\\n"); break;
                    case '\r': sb.Append("\\r"); break;
                    case '\t': sb.Append("\\t"); break;
                    case '\b': sb.Append("\\b"); break;
                    case '\f': sb.Append("\\f"); break;
                    default:
                        if (c < 0x20)
                        {
                            sb.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                        }
                        else
                        {
                            sb.Append(c);
                        }
                        break;
                }
            }
            sb.Append('"');
        }
    }
}
