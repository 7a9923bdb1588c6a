// A device's recognition settings as it holds them. The application sees only extracts.
#pragma once

#include "velorak/recognition.h"

// The first detection area.
struct tagVELORAKAllAreaConfigInfo
{
    uint32_t udwAreaNum; // 0 or 1
    uint32_t udwAreaType;
    int32_t bEnable;
    uint32_t udwDetectMode;
    uint32_t udwPointNum; // after a read the device's count, which may exceed the array
    tagVELORAKAreaPoint astPoint[VELORAK_AREA_POINT_NUM];
};

struct tagVELORAKIdentifyArea
{
    int32_t dwAreaID;
    tagVELORAKAreaPoint stTopLeft;
    tagVELORAKAreaPoint stTopRight;
    tagVELORAKAreaPoint stBotLeft;
    tagVELORAKAreaPoint stBotRight;
};

struct tagVELORAKPlateIdentifyInfo
{
    int32_t dwMinLprWidthPix;
    int32_t dwMaxLprWidthPix;
    tagVELORAKIdentifyArea astIdentifyArea[4];
    int32_t dwPlateConfidThrld;
    int32_t dwNorthKoreaPlate;
    int32_t dwAgroPlate;
    int32_t dwVehicleLogo;
    int32_t dwVehicleColor;
    int32_t dwCabImageRecognition;
    int32_t dwDefaultProvince;
    int32_t dwDefaultLetter;
    int32_t dwPlateRectify0;
    int32_t dwPlateRectify1;
    int32_t dwSpecialPlate;
    char szFilterPlateString[32];
    int32_t dwPlateParam;
    int32_t dwPriorityPlateType;
    int32_t dwCheckRepeatTime;
    int32_t dwNewPlateParam;
    int32_t dwMultiPlateIdentifyMode;
    int32_t dwYellowLabelDet;
    int32_t dwCarPendantDet;
    int32_t dwCarPasteDet;
    int32_t dwCarDangerDet;
    int32_t dwFaceFRDet;
    int32_t dwCoverPlate;
    int32_t dwSideSeatBelt;
    int32_t dwMultiDetCount;
    int32_t dwNoPlateCarsaveNum;
    int32_t dwPlateBestWight;
    char szNonMontorPlateRegion[32];
    int32_t dwCountryId;
    int32_t bSpecialPlateFilter;
    int32_t bVehicleAttribute;
    int32_t bPedestrianAttribute;
    int32_t bVehicleFeature;
    uint8_t byReserved[128];
};

// In the records below a signed field is a flag.

struct tagVELORAKExpandCfgInner
{
    uint32_t CarDetectSensitivity;
    int32_t FilterNoiseChar;
    uint32_t NoiseCharLprThresh;
    int32_t EnableOneCarMultiPlates;
    int32_t EnableSamePlateCar;
    uint32_t SamePlateCarOutputTime;
    uint32_t TrigerInterval;
    uint32_t NoPlateIdentifyNum;
    int32_t EnableSupportFace;
    int32_t EnablePlateAntiFake;
    int32_t NoCapFakePlate;
    uint32_t MinPlateWidth;
    uint32_t MaxPlateWidth;
    int32_t EnableShelterSceneAda;
    uint32_t DrivingDirection;
    int32_t EnableMOHKLprRec;
    int32_t EnableTurnBackAlarm;
    int32_t EnableVehicleStay;
    int32_t EnableNonMVStay;
    int32_t EnableHumanStay;
    uint32_t VehicleStayTimeLimit;
    uint32_t NonMVHmStayTimeLimit;
    uint8_t byReserved[128];
};

struct tagVELORAKCaptureImgProcCfgInner
{
    uint32_t CaptureInterval;
    uint32_t TwoComposite;
    uint32_t ThreeComposite;
    uint32_t Scale;
    uint32_t Quality;
    int32_t IsPeccancySaved;
    int32_t IsCompositeSaved;
    int32_t IsTempSaved;
    uint32_t PicType;
    uint32_t NonMotorPicType;
    uint32_t SPlateWidth;
    uint32_t SPlateHeight;
    uint32_t DPlateWidth;
    int32_t SnapNoPlateVehicle;
    uint32_t DPlateHeight;
    uint32_t SyntPicMode;
    uint32_t TgSyntPicMode;
    uint32_t CarFullLocationLevel;
    uint32_t FeaturePicSource;
    uint32_t SuperpositionPlateWidth;
    uint32_t SuperpositionPlateHeight;
    uint32_t PlatePosition;
    uint32_t FacePosition;
    uint32_t SideFacePosition;
    uint32_t TgPlatePosition;
    uint32_t TgFacePosition;
    uint32_t TgSideFacePosition;
    uint32_t TgSmallFacePosition;
    uint32_t CoordinateFromPicIndex;
    int32_t IsAnsyTransMode;
    uint32_t FaceZoom;
    uint32_t TgFaceZoom;
};

struct tagVELORAKIntelInstallGuideCfgInner
{
    uint32_t DetectMode;
    uint32_t CapDistance;
    uint32_t GateConnectType;
    uint32_t DefaultProvince;
    uint8_t byReserved[128];
};
