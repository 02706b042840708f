// Seeds of the navigation-database fuzz targets, made in code: small files of every
// version with the rows and faults the readers treat specially. tests/world replays
// them through each target and writes them as the targets' corpora.
#pragma once
#include <string>
#include <vector>

inline std::vector<std::string> FUZZ_seeds(const std::string& target)
{
    const std::string r715 = "10 34.0954 -117.2349 06x 70 10001 1000.0250 200.0200 200 358243 2 1 3 0.25 1\r\n";
    if (target == "apt")
        return {
            "I\n715 Seed\n1 1159 1 1 KSBD San Bernardino\n" + r715 +
                "15 34.09 -117.23 340 Ramp\n19 34.09 -117.24 1 Windsock\n14 34.09 -117.24 90 1 Tower\n"
                "18 34.09 -117.24 1 Beacon\n50 12735 ATIS\n56 12640 DEP\n99\n",
            "I\n600 Old\n1 0 0 0 KOLD Old\n10 34 -117 09L 90 5000 0 0 100 1354354\n99\n",
            "I\n701 Old\n1 0 0 0 KOLD Old\n10 34 -117 09L 90 5000 0 0 100 2354354 5\n99",
            "I\n703 Seed\n" + r715 + "1 0 0 0 KA Rows before\n" + r715,
            "I\n702 Seed\n1 0 0 0 KA Dup\n" + r715 + r715 + "99\n",
            "I\n715 Seed\n1 0 0 0 KA None\n1 0 0 0 KB None\n",
            "I\n715 Seed\n16 0 0 0 KSEA Water\n10 34 -117 09x 95 4000 0 0 0.5 0 13",
            // a runway a billion feet long and one wide, and one at every bound the reader takes
            "I\n715 Seed\n1 0 0 0 KBIG Big\n10 34 -117 09L 90 1000000000 0 0 1 0 1 0 0 0 0\n99\n",
            "I\n715 Seed\n1 0 0 0 KBIG Big\n10 -90 180 09L 90 60000 0 0 30 358358 1 0 3 0 0\n"
            "10 34 -117 xxx 90 2000 0 60000.9999 36 0 1 0 0 0 0\n99\n",
        };
    if (target == "nav")
        return {
            "I\n740 Seed\n3 33.9 -117.5 1550 11220 130 -10 PDZ PARADISE\n6 34 -117 0 10935 10 300070 ISBD GS\n"
            "7 34 -117 0 75 0 70 OM OUTER\n12 34 -117 0 11220 40 0 PDZ DME\n 99 1\n99\n",
            "I\n600 Seed\n2 34 -117 0 397 0 SB CABBE\r\n99",
            "I\n740 Seed\n3 34 -117 0 11220 40 13.0",
        };
    if (target == "fix") return {"I\n600 Seed\n12.5 -7.25 ABCDE\n\n 99\n1 2 ABCDEFG  \r\n99\n", "I\n600 x\n1.5"};
    return {"I\n640 Seed\nPDZ 33.9 -117.5 POM 34.1 -117.8 1 30 180 V8\nA 1 2 B 3 4 258 0 0 J2 \r\n99\n",
            "I\n640 Seed\nPDZ 33.9"};
}
